#ifndef CallIdentifier_h
#define CallIdentifier_h

// What a profile node stands for: a function (its name, and for script functions the URL and
// first line of its source) or a whole program or eval text ("(program)" with its URL and first
// line). Two calls of the same function share one identifier, so repeated calls from one place
// are counted on one node.

#include "JSValue.h"
#include "UString.h"

namespace VS {

class ExecState;

struct CallIdentifier {
    UString name;
    UString url;
    int lineNumber = 0;

    static CallIdentifier forFunction(ExecState *, JSValue function);
    static CallIdentifier forProgram(const UString &url, int lineNumber);

    bool operator==(const CallIdentifier &other) const
    {
        return lineNumber == other.lineNumber && name == other.name && url == other.url;
    }
    bool operator!=(const CallIdentifier &other) const { return !(*this == other); }
};

} // namespace VS

#endif // CallIdentifier_h
