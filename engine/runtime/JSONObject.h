#ifndef JSONObject_h
#define JSONObject_h

// The JSON object: a plain object of class "JSON" whose two methods, parse and stringify, are
// hidden own properties.

#include "JSObject.h"

namespace VS {

class JSONObject : public JSObject {
public:
    JSONObject(ExecState *, RefPtr<Structure>, Structure *functionStructure);

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }
};

} // namespace VS

#endif // JSONObject_h
