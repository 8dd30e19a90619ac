// Turns a class description into meta-object tables, checking each written signature against the
// C++ types of its member. Every check that fails is fatal: a description that lies about a type
// would otherwise make calls read their arguments as the wrong type.

#include "vmetaobject_p.h"

#include <vlogging.h>

#include <cstring>

namespace {

// Pairs a type as the description spells it with what the compiler knows of the same type.
// addMember() and addProperty() only collect such pairs; finish() hands them to typeMismatch()
// once the whole description is in, because a written name may refer to an enumerator that is
// declared later.
struct CheckedType {
    std::string written; // normalised text; empty for void
    VMetaTypeInfo info;
};

// What finish() needs to check one table entry and to word its error. A clone carries the same
// data as its full declaration, including the parameters the clone leaves out.
struct PendingMember {
    std::string text; // as written
    std::vector<CheckedType> parameters;
    CheckedType returnType;
    // Tells a signature without a return type, which finish() completes from the C++ type, from
    // one that says void; the stored text is empty in both cases.
    bool returnWritten = false;
    int defaultCount = 0;
    bool constructor = false;
};

struct PendingProperty {
    std::string text;
    CheckedType type;
    std::string notify;
};

bool isIdentifierByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string trim(const std::string &s)
{
    size_t first = 0, last = s.size();
    while (first < last && (s[first] == ' ' || s[first] == '\t' || s[first] == '\n'))
        ++first;
    while (last > first && (s[last - 1] == ' ' || s[last - 1] == '\t' || s[last - 1] == '\n'))
        --last;
    return s.substr(first, last - first);
}

std::string normalize(const std::string &s)
{
    return vNormalizeTypeText(s.data(), s.size());
}

bool isBuiltinWord(const std::string &w)
{
    static const char *const words[] = {"int",  "char",     "short",  "long", "double", "float",
                                        "bool", "unsigned", "signed", "void", "const",  "volatile"};
    for (const char *word : words)
        if (w == word)
            return true;
    return false;
}

// Decides whether the text before the last word is still incomplete as a type. For "const VString"
// the prefix is "const", so VString belongs to the type; for "const VString &s" the prefix also
// holds VString, and s can be a name. Empty text answers true.
bool onlyQualifierWords(const std::string &s)
{
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ')
            ++i;
        size_t start = i;
        while (i < s.size() && isIdentifierByte(static_cast<unsigned char>(s[i])))
            ++i;
        if (i == start)
            return i >= s.size();
        std::string w = s.substr(start, i - start);
        if (w != "const" && w != "volatile" && w != "struct" && w != "class" && w != "enum" &&
            w != "unsigned" && w != "signed")
            return false;
    }
    return true;
}

// Splits "Type name" into its type and its trailing name; the name is empty when the text is a
// type alone ("int", "const VString &", "unsigned long").
void splitTypeAndName(const std::string &text, std::string &type, std::string &name)
{
    // Works backwards: the trailing run of identifier characters is the candidate name and the
    // rest is the type. "const VString &s" gives "s" and "const VString &"; for "const VString &"
    // the run is empty and the whole text is the type.
    std::string t = trim(text);
    size_t end = t.size();
    size_t start = end;
    while (start > 0 && isIdentifierByte(static_cast<unsigned char>(t[start - 1])))
        --start;
    std::string last = t.substr(start);
    std::string prefix = trim(t.substr(0, start));
    // Each test rules out a last word that belongs to the type: it stands alone ("VString"), is
    // built in ("unsigned long"), follows a scope ("Counter::Mode") or has only qualifiers before
    // it ("const VString"). A word starting with a digit cannot be a name.
    bool isName = !last.empty() && !prefix.empty() && !isBuiltinWord(last) &&
                  !(prefix.size() >= 2 && prefix.compare(prefix.size() - 2, 2, "::") == 0) &&
                  !onlyQualifierWords(prefix) && !(last[0] >= '0' && last[0] <= '9');
    if (isName) {
        type = prefix;
        name = last;
    } else {
        type = t;
        name.clear();
    }
}

// Parses "[ReturnType] name(Type a, Type b)".
bool parseDeclaration(const std::string &text, std::string &returnType, std::string &name,
                      std::vector<std::string> &types, std::vector<std::string> &names)
{
    size_t open = text.find('(');
    size_t close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;
    // The name is the identifier directly before the bracket, and what remains in front is the
    // return type: "int add(int a, int b)" gives the name "add" and the return type "int".
    std::string head = trim(text.substr(0, open));
    size_t nameStart = head.size();
    while (nameStart > 0 && isIdentifierByte(static_cast<unsigned char>(head[nameStart - 1])))
        --nameStart;
    name = head.substr(nameStart);
    if (name.empty())
        return false;
    returnType = trim(head.substr(0, nameStart));

    std::string params = text.substr(open + 1, close - open - 1);
    // Commas split only at depth 0, so "Pair<int,int> p, int n" gives two pieces and not three.
    int depth = 0;
    std::string current;
    std::vector<std::string> pieces;
    for (char c : params) {
        if (c == '<' || c == '(' || c == '[')
            ++depth;
        else if (c == '>' || c == ')' || c == ']')
            --depth;
        if (c == ',' && depth == 0) {
            pieces.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // An empty list leaves no piece, but after a comma the last piece is kept even when blank, so
    // that "f(int,)" fails below on an empty type instead of passing as one parameter.
    if (!trim(current).empty() || !pieces.empty())
        pieces.push_back(current);
    if (pieces.size() == 1 && normalize(pieces[0]).empty())
        pieces.clear();
    if (pieces.size() == 1 && trim(pieces[0]) == "void")
        pieces.clear();
    for (const std::string &piece : pieces) {
        std::string type, paramName;
        splitTypeAndName(piece, type, paramName);
        type = normalize(type);
        if (type.empty())
            return false;
        types.push_back(type);
        names.push_back(paramName);
    }
    return true;
}

} // namespace

// Working state between construction and finish(). finish() pairs each pending list with its table
// by index, so whatever adds an entry to one must add one to the other.
struct VMetaClassBuilder::Pending {
    const VMetaObject *metaObject = nullptr;
    VMetaObjectTables *tables = nullptr;
    std::vector<PendingMember> members; // parallel to tables->methods (full declarations and clones)
    std::vector<PendingMember> constructors;
    std::vector<PendingProperty> properties;
    // An index into the class's own list, which lastWasConstructor selects. While it is -1, before
    // the first member, the setters for the last member do nothing.
    int lastMemberFirst = -1; // first entry of the member declared last
    bool lastWasConstructor = false;
};

VMetaClassBuilder::VMetaClassBuilder(const VMetaObject *metaObject) : m_pending(new Pending)
{
    m_pending->metaObject = metaObject;
    m_pending->tables = new VMetaObjectTables;
    VMetaObjectTables *t = m_pending->tables;
    t->metaObject = metaObject;
    // Indices are absolute across the inheritance chain: own entries start after those the super
    // tables count. With five methods there, the first own method has index 5. Constructors get no
    // offset.
    t->super = vMetaTables(metaObject->superClass());
    if (t->super) {
        t->methodOffset = t->super->methodCount();
        t->propertyOffset = t->super->propertyCount();
        t->enumeratorOffset = t->super->enumeratorCount();
        t->classInfoOffset = t->super->classInfoCount();
    }
}

VMetaClassBuilder::~VMetaClassBuilder()
{
    delete m_pending->tables; // null once finish() handed the tables out
    delete m_pending;
}

void VMetaClassBuilder::addMember(VMetaMethod::MethodType type, VMetaMethod::Access access, const char *text,
                                  VMetaInvoker *invoker, VMetaArgumentCopier *copier,
                                  const VMetaTypeInfo &returnType, const VMetaTypeInfo *parameters,
                                  int parameterCount, int defaultCount)
{
    Pending &p = *m_pending;
    const char *className = p.metaObject->className();
    // Ownership is taken before anything is checked. The full declaration and its clones then
    // share one invoker and one copier; the copier is null for members other than signals.
    std::shared_ptr<VMetaInvoker> sharedInvoker(invoker);
    std::shared_ptr<VMetaArgumentCopier> sharedCopier(copier);

    std::string written = text ? text : "";
    std::string returnText, name;
    std::vector<std::string> types, names;
    if (!parseDeclaration(written, returnText, name, types, names))
        vFatal("VMetaObject: class %s: cannot read the signature \"%s\"", className, written.c_str());
    if (int(types.size()) != parameterCount)
        vFatal("VMetaObject: class %s: signature \"%s\" has %d parameters, its member has %d", className,
               written.c_str(), int(types.size()), parameterCount);

    PendingMember member;
    member.text = written;
    member.constructor = type == VMetaMethod::Constructor;
    member.defaultCount = defaultCount;
    for (int i = 0; i < parameterCount; ++i)
        member.parameters.push_back(CheckedType{types[size_t(i)], parameters[i]});
    member.returnWritten = !returnText.empty();
    // For "void clear()" returnWritten is true and the stored text becomes empty, the form that
    // stands for void both here and in the finished entry.
    member.returnType = CheckedType{normalize(returnText), returnType};
    if (member.returnType.written == "void")
        member.returnType.written.clear();
    // className may be scoped while the signature is not: a class "Outer::Counter" is declared as
    // "Counter(...)".
    if (member.constructor && name != unscopedName(className))
        vFatal("VMetaObject: class %s: constructor signature \"%s\" does not name the class", className,
               written.c_str());

    std::vector<VMetaMethodEntry> &list = member.constructor ? p.tables->constructors : p.tables->methods;
    std::vector<PendingMember> &pendingList = member.constructor ? p.constructors : p.members;
    int first = int(list.size());
    // Adds one entry per callable parameter count, longest first. "add(int a, int b)" with one
    // default gives "add(int,int)" and then the clone "add(int)"; both use the same invoker, which
    // supplies the missing value.
    for (int clone = 0; clone <= defaultCount; ++clone) {
        int count = parameterCount - clone;
        VMetaMethodEntry entry;
        entry.name = name;
        entry.signature = name + "(";
        for (int i = 0; i < count; ++i) {
            if (i)
                entry.signature += ',';
            entry.signature += types[size_t(i)];
            entry.parameterTypes.push_back(types[size_t(i)]);
            entry.parameterNames.push_back(names[size_t(i)]);
        }
        entry.signature += ')';
        entry.type = type;
        entry.access = access;
        entry.attributes = clone ? VMetaMethod::Cloned : 0;
        entry.fullDeclaration = first;
        entry.invoker = sharedInvoker;
        entry.copier = sharedCopier;
        list.push_back(std::move(entry));
        pendingList.push_back(member);
    }
    p.lastMemberFirst = first;
    p.lastWasConstructor = member.constructor;
}

const char *VMetaClassBuilder::unscopedName(const char *className)
{
    // Each "::" moves the start forward, so the last one wins: "a::b::C" gives "C", and a name
    // without a scope comes back whole. The result points into className.
    const char *last = className;
    for (const char *c = className; *c; ++c)
        if (c[0] == ':' && c[1] == ':')
            last = c + 2;
    return last;
}

void VMetaClassBuilder::setTag(const char *tag)
{
    Pending &p = *m_pending;
    std::vector<VMetaMethodEntry> &list = p.lastWasConstructor ? p.tables->constructors : p.tables->methods;
    // The last declaration and its clones are the tail of the list, so the loop runs from the
    // first of them to the end. Before any declaration it starts at the end and changes nothing.
    for (size_t i = size_t(p.lastMemberFirst < 0 ? list.size() : size_t(p.lastMemberFirst)); i < list.size();
         ++i)
        list[i].tag = tag ? tag : "";
}

void VMetaClassBuilder::setMethodAccess(VMetaMethod::Access access)
{
    Pending &p = *m_pending;
    std::vector<VMetaMethodEntry> &list = p.lastWasConstructor ? p.tables->constructors : p.tables->methods;
    for (size_t i = size_t(p.lastMemberFirst < 0 ? list.size() : size_t(p.lastMemberFirst)); i < list.size();
         ++i)
        list[i].access = access;
}

void VMetaClassBuilder::setMethodAttributes(int attributes)
{
    Pending &p = *m_pending;
    std::vector<VMetaMethodEntry> &list = p.lastWasConstructor ? p.tables->constructors : p.tables->methods;
    for (size_t i = size_t(p.lastMemberFirst < 0 ? list.size() : size_t(p.lastMemberFirst)); i < list.size();
         ++i)
        list[i].attributes |= (attributes & ~int(VMetaMethod::Cloned));
}

void VMetaClassBuilder::addProperty(const char *text, const VMetaTypeInfo &type,
                                    VMetaPropertyAccessor *accessor)
{
    Pending &p = *m_pending;
    std::string written = text ? text : "";
    std::string typeText, name;
    splitTypeAndName(written, typeText, name);
    if (name.empty() || normalize(typeText).empty())
        vFatal("VMetaObject: class %s: property \"%s\" needs a type and a name", p.metaObject->className(),
               written.c_str());
    VMetaPropertyEntry entry;
    entry.name = name;
    entry.typeName = normalize(typeText);
    // Starting flags. setPropertyFlag() changes bits of the entry added last, so it has to be
    // called after this and before the next property.
    entry.flags = Designable | Scriptable | Stored;
    entry.accessor.reset(accessor);
    p.tables->properties.push_back(std::move(entry));
    p.properties.push_back(PendingProperty{written, CheckedType{normalize(typeText), type}, std::string()});
}

void VMetaClassBuilder::setPropertyFlag(int flag, bool on)
{
    Pending &p = *m_pending;
    if (p.tables->properties.empty())
        return;
    int &flags = p.tables->properties.back().flags;
    flags = on ? (flags | flag) : (flags & ~flag);
}

void VMetaClassBuilder::setPropertyNotify(const char *signalSignature)
{
    Pending &p = *m_pending;
    if (!p.properties.empty())
        p.properties.back().notify = signalSignature ? signalSignature : "";
}

void VMetaClassBuilder::addEnumerator(const char *name, bool isFlag, const std::type_info *type,
                                      const char *const *keys, const int *values, int count)
{
    VMetaEnumEntry entry;
    entry.name = name ? name : "";
    entry.isFlag = isFlag;
    entry.type = type;
    // Keys and values are taken over element by element in the same order, so the caller's arrays
    // need to last only for the call. A null key becomes an empty one.
    for (int i = 0; i < count; ++i) {
        entry.keys.push_back(keys[i] ? keys[i] : "");
        entry.values.push_back(values[i]);
    }
    m_pending->tables->enumerators.push_back(std::move(entry));
}

void VMetaClassBuilder::addClassInfo(const char *name, const char *value)
{
    m_pending->tables->classInfo.emplace_back(name ? name : "", value ? value : "");
}

void VMetaClassBuilder::addInterface(const char *name, void *(*cast)(VObject *))
{
    m_pending->tables->interfaces.push_back(VMetaInterfaceEntry{name ? name : "", cast});
}

void VMetaClassBuilder::setClassCast(void *(*cast)(VObject *))
{
    m_pending->tables->classCast = cast;
}

namespace {

// Finds the enumerator for a written type name or a C++ enumeration type, in the class being
// built and then its super classes. Answers the absolute index or -1.
int findEnumerator(const VMetaObjectTables *t, const std::string &written, const std::type_info *type)
{
    // "Counter::Mode" is split at its last "::": the entry must be called Mode and its class
    // Counter. A bare "Mode" fits any class of the chain, and since the walk starts at the class
    // being built, the nearest declaration wins. Empty text switches matching by name off, and a
    // null type switches off matching by C++ type.
    std::string bare = written;
    size_t scope = bare.rfind("::");
    if (scope != std::string::npos)
        bare = bare.substr(scope + 2);
    for (; t; t = t->super) {
        for (size_t i = 0; i < t->enumerators.size(); ++i) {
            const VMetaEnumEntry &e = t->enumerators[i];
            bool byType = type && e.type && *e.type == *type;
            bool byName =
                !written.empty() && e.name == bare &&
                (scope == std::string::npos || written.substr(0, scope) == t->metaObject->className());
            if (byType || byName)
                return t->enumeratorOffset + int(i);
        }
    }
    return -1;
}

const VMetaEnumEntry *enumeratorAt(const VMetaObjectTables *t, int index)
{
    // Reverses the index calculation of findEnumerator() by subtracting the owner's offset.
    // Without an owner the answer is null, so callers that use the result directly pass only
    // indices that were found.
    const VMetaObjectTables *owner = t->ownerOfEnumerator(index);
    return owner ? &owner->enumerators[size_t(index - owner->enumeratorOffset)] : nullptr;
}

bool isKnownBuiltinName(const std::string &name)
{
    static const char *const names[] = {"bool",  "char",     "signed char", "uchar",
                                        "short", "ushort",   "int",         "uint",
                                        "long",  "ulong",    "long long",   "unsigned long long",
                                        "float", "double",   "VString",     "VByteArray",
                                        "VChar", "VVariant", "VStringList"};
    for (const char *n : names)
        if (name == n)
            return true;
    return false;
}

// Empty when the written type fits the C++ type, else a description of what was expected.
std::string typeMismatch(const VMetaObjectTables *t, const CheckedType &c)
{
    // The kinds are tried in a fixed order: enumeration, pointer to a class with a meta-object,
    // named type, unnamed type. The first two are settled before the canonical name is looked at.
    const VMetaTypeInfo &info = c.info;
    if (info.isEnum) {
        int index = findEnumerator(t, std::string(), info.type);
        if (index < 0)
            return std::string(); // an enumeration the description does not declare: unchecked
        // The C++ type fixes which enumerator is meant, and the written name must lead to the same
        // index. Another enumeration of the same class is therefore a mismatch, although both
        // travel as int.
        const VMetaEnumEntry *e = enumeratorAt(t, index);
        int byName = findEnumerator(t, c.written, nullptr);
        if (byName == index)
            return std::string();
        return "the enumeration " + e->name;
    }
    if (info.pointee) {
        // Const on the pointee is left open: for a pointer to Counter both "Counter*" and "const
        // Counter*" are accepted.
        std::string expected = std::string(info.pointee->className()) + "*";
        if (c.written == expected || c.written == "const " + expected)
            return std::string();
        return expected;
    }
    if (info.name) {
        std::string expected = info.name;
        if (c.written == expected)
            return std::string();
        // The fixed-width spellings name the same type on every word size.
        if ((c.written == "qint64" && *info.type == typeid(qint64)) ||
            (c.written == "quint64" && *info.type == typeid(quint64)))
            return std::string();
        // An int carries enumeration and flag values.
        if (expected == "int" && findEnumerator(t, c.written, nullptr) >= 0)
            return std::string();
        return expected;
    }
    // A type the library cannot name: accept any name but a built-in one.
    if (isKnownBuiltinName(c.written))
        return "a type other than " + c.written;
    return std::string();
}

} // namespace

const VMetaObjectTables *VMetaClassBuilder::finish()
{
    Pending &p = *m_pending;
    VMetaObjectTables *t = p.tables;
    const char *className = p.metaObject->className();

    // Runs for full declarations and clones alike, as each method entry needs its own returnType
    // filled in.
    auto checkMember = [&](PendingMember &member, VMetaMethodEntry &entry) {
        for (size_t i = 0; i < member.parameters.size(); ++i) {
            std::string expected = typeMismatch(t, member.parameters[i]);
            if (!expected.empty())
                vFatal("VMetaObject: class %s: signature \"%s\": parameter %d is written \"%s\" but the "
                       "member takes %s",
                       className, member.text.c_str(), int(i + 1), member.parameters[i].written.c_str(),
                       expected.c_str());
        }
        if (member.constructor)
            return;
        const VMetaTypeInfo &r = member.returnType.info;
        if (member.returnWritten) {
            // Void is handled apart from typeMismatch(), because its text is kept empty and would
            // not equal the name "void". The reverse case is caught below: "void count()" for a
            // member returning int has empty text, which differs from "int".
            if (*r.type == typeid(void)) {
                if (!member.returnType.written.empty())
                    vFatal("VMetaObject: class %s: signature \"%s\": the member returns void", className,
                           member.text.c_str());
            } else {
                std::string expected = typeMismatch(t, member.returnType);
                if (!expected.empty())
                    vFatal("VMetaObject: class %s: signature \"%s\": the return type is written \"%s\" "
                           "but the member returns %s",
                           className, member.text.c_str(), member.returnType.written.c_str(),
                           expected.c_str());
            }
            entry.returnType = member.returnType.written;
        } else if (*r.type == typeid(void)) {
            // No return type was written, so from here on it is derived from the C++ type. Where
            // no name can be found, the description has to supply one.
            entry.returnType.clear();
        } else if (r.isEnum) {
            int index = findEnumerator(t, std::string(), r.type);
            if (index < 0)
                vFatal("VMetaObject: class %s: signature \"%s\": write the return type (an enumeration "
                       "the class does not declare)",
                       className, member.text.c_str());
            entry.returnType = enumeratorAt(t, index)->name;
        } else if (r.pointee) {
            entry.returnType = std::string(r.pointee->className()) + "*";
        } else if (r.name) {
            entry.returnType = r.name;
        } else {
            vFatal("VMetaObject: class %s: signature \"%s\": write the return type (the library cannot "
                   "name it)",
                   className, member.text.c_str());
        }
    };
    for (size_t i = 0; i < t->methods.size(); ++i)
        checkMember(p.members[i], t->methods[i]);
    for (size_t i = 0; i < t->constructors.size(); ++i)
        checkMember(p.constructors[i], t->constructors[i]);

    for (size_t i = 0; i < t->properties.size(); ++i) {
        VMetaPropertyEntry &entry = t->properties[i];
        PendingProperty &pending = p.properties[i];
        std::string expected = typeMismatch(t, pending.type);
        if (!expected.empty())
            vFatal("VMetaObject: class %s: property \"%s\" is written with type \"%s\" but its getter "
                   "answers %s",
                   className, pending.text.c_str(), entry.typeName.c_str(), expected.c_str());
        // An enumeration property can match by name or by C++ type. For other properties only the
        // name counts, as an int getter does not tell which flags it holds.
        int enumIndex =
            findEnumerator(t, entry.typeName, pending.type.info.isEnum ? pending.type.info.type : nullptr);
        // An int property written as "Modes" is linked to a declared enumerator Modes, while one
        // written as plain "int" is not. Properties of other C++ types stay unlinked even if their
        // name matches one.
        if (enumIndex >= 0 && (pending.type.info.isEnum ||
                               (pending.type.info.name && std::strcmp(pending.type.info.name, "int") == 0 &&
                                entry.typeName != "int"))) {
            entry.enumIndex = enumIndex;
            entry.isFlag = enumeratorAt(t, enumIndex)->isFlag;
        }
        if (!pending.notify.empty()) {
            std::string signature = normalize(pending.notify);
            int found = -1;
            // Own signals are searched before inherited ones. Clones keep the type Signal, so a
            // signal "changed(int)" with one default can also be named as "changed()".
            for (size_t m = 0; m < t->methods.size() && found < 0; ++m)
                if (t->methods[m].type == VMetaMethod::Signal && t->methods[m].signature == signature)
                    found = t->methodOffset + int(m);
            if (found < 0 && t->super)
                found = t->super->metaObject->indexOfSignal(signature.c_str());
            if (found < 0)
                vFatal("VMetaObject: class %s: property \"%s\": no signal \"%s\" to notify with", className,
                       pending.text.c_str(), signature.c_str());
            entry.notifyIndex = found;
        }
    }

    // The caller now holds the tables: clearing the pointer keeps the destructor from deleting
    // them. The builder takes no further declarations after this, since its add functions write
    // through the same pointer.
    p.tables = nullptr;
    return t;
}
