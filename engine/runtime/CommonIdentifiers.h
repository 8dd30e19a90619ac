/*
 * Keeps the engine's fixed property names in a single macro list that pairs a C++ member name with
 * its text. The list is expanded twice: below to declare the members, and in the constructor to
 * initialise them. A new name therefore needs only a new entry in the list. The member need not
 * match the text: `this` is a C++ keyword, so its entry is called thisIdentifier.
 */
#ifndef CommonIdentifiers_h
#define CommonIdentifiers_h

// The property names the runtime compares by identity, interned once per engine in this order.
// Engine code writes `exec->propertyNames().length` and compares identifiers by pointer.

#include "Identifier.h"

// macro(member, text)
#define VS_COMMON_IDENTIFIERS_EACH_NAME(macro)                                                               \
    macro(underscoreProto, "__proto__") macro(thisIdentifier, "this") macro(                                 \
        defineGetter, "__defineGetter__") macro(defineSetter, "__defineSetter__")                            \
        macro(lookupGetter, "__lookupGetter__") macro(lookupSetter, "__lookupSetter__") macro(               \
            apply, "apply") macro(arguments, "arguments") macro(call, "call") macro(callee, "callee")        \
            macro(caller, "caller") macro(compile, "compile") macro(configurable, "configurable") macro(     \
                constructor, "constructor") macro(create, "create") macro(defineProperty, "defineProperty")  \
                macro(defineProperties, "defineProperties") macro(enumerable, "enumerable") macro(           \
                    eval, "eval") macro(exec, "exec") macro(fromCharCode, "fromCharCode")                    \
                    macro(global, "global") macro(get, "get") macro(getPrototypeOf, "getPrototypeOf") macro( \
                        getOwnPropertyDescriptor, "getOwnPropertyDescriptor") macro(getOwnPropertyNames,     \
                                                                                    "getOwnPropertyNames")   \
                        macro(hasOwnProperty, "hasOwnProperty") macro(ignoreCase, "ignoreCase")              \
                            macro(index, "index") macro(input, "input") macro(isArray, "isArray") macro(     \
                                isPrototypeOf, "isPrototypeOf") macro(keys, "keys") macro(length, "length")  \
                                macro(message, "message") macro(multiline, "multiline") macro(name, "name")  \
                                    macro(now, "now") macro(parse, "parse") macro(                           \
                                        propertyIsEnumerable,                                                \
                                        "propertyIsEnumerable") macro(prototype, "prototype")                \
                                        macro(set, "set") macro(source, "source") macro(test, "test")        \
                                            macro(toExponential, "toExponential") macro(toFixed, "toFixed")  \
                                                macro(toISOString, "toISOString") macro(toJSON, "toJSON")    \
                                                    macro(toLocaleString, "toLocaleString")                  \
                                                        macro(toPrecision, "toPrecision") macro(             \
                                                            toString, "toString") macro(UTC, "UTC")          \
                                                            macro(value, "value") macro(valueOf, "valueOf")  \
                                                                macro(writable, "writable")                  \
                                                                    macro(displayName, "displayName")

namespace VS {

// The members are const, so an identifier keeps its identity for as long as the table lives, and
// one table cannot be assigned over another.
class CommonIdentifiers {
public:
    // The names are interned through the global data, so no ExecState is needed to build the
    // table.
    explicit CommonIdentifiers(JSGlobalData *);

    // Default-constructed, without the global data or any text, unlike the members that follow.
    const Identifier nullIdentifier;
    const Identifier emptyIdentifier;
// The text is dropped here: the entry for length becomes `const Identifier length;`, while the
// constructor's expansion turns the same entry into `, length(globalData, "length")`.
#define VS_DECLARE_COMMON_IDENTIFIER(member, text) const Identifier member;
    // C++ initialises members in declaration order, whatever the initialiser list says. As both
    // come from the same list, the two orders agree, and no name can be declared without being
    // given its text.
    VS_COMMON_IDENTIFIERS_EACH_NAME(VS_DECLARE_COMMON_IDENTIFIER)
#undef VS_DECLARE_COMMON_IDENTIFIER
};

} // namespace VS

#endif // CommonIdentifiers_h
