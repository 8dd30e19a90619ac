#ifndef NodeDumper_h
#define NodeDumper_h

// A stable, indented text form of a syntax tree, used as a test oracle (`vscript --dump-ast`).
// One node per line, children indented by two spaces under their parent, in source order. The
// form only reads the tree; it never changes it.

#include <iosfwd>
#include <string>

namespace VS {

class JSGlobalData;
class Node;
class ScopeNode;

class NodeDumper {
public:
    struct Options {
        bool positions = false; // also print the divot and offsets of nodes that can throw
        // When set, every function body is parsed again from its source range (as its compilation
        // would) and its tree is printed under it.
        JSGlobalData *reparseFunctionsWith = nullptr;
    };

    // Writes the form line by line as the walk goes, so a deep tree (whose indentation alone grows
    // with the square of its depth) never has to fit in memory at once.
    static void dump(const ScopeNode &, const Options &, std::ostream &);
    static std::string dump(const ScopeNode &, const Options &);
    static std::string dump(const ScopeNode &scope) { return dump(scope, Options()); }
};

} // namespace VS

#endif // NodeDumper_h
