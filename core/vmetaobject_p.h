#ifndef VMETAOBJECT_P_H
#define VMETAOBJECT_P_H

// The built tables of one meta-object. They are made once by VMetaClassBuilder::finish() and never
// change or die afterwards, so every pointer into them (signatures, names) stays valid for the
// life of the process. Only the class's own entries are stored; the offsets place them after the
// super class's.

#include <vmetaobject.h>
#include <vmetaobject_builder.h>

#include <memory>
#include <string>
#include <vector>

struct VMetaMethodEntry {
    std::string signature; // normalised, without return type and names
    std::string name;
    std::string returnType; // normalised; empty for void
    std::vector<std::string> parameterTypes;
    std::vector<std::string> parameterNames;
    std::string tag;
    VMetaMethod::Access access = VMetaMethod::Public;
    VMetaMethod::MethodType type = VMetaMethod::Method;
    int attributes = 0;
    // The index (local) of the full declaration this entry is a clone of, or its own index.
    int fullDeclaration = 0;
    std::shared_ptr<VMetaInvoker> invoker;
    std::shared_ptr<VMetaArgumentCopier> copier;
};

struct VMetaEnumEntry {
    std::string name;
    bool isFlag = false;
    const std::type_info *type = nullptr;
    std::vector<std::string> keys;
    std::vector<int> values;
};

struct VMetaPropertyEntry {
    std::string name;
    std::string typeName; // normalised
    int flags = 0;        // VMetaClassBuilder::PropertyFlag
    int enumIndex = -1;   // absolute enumerator index for enum and flag types
    bool isFlag = false;
    int notifyIndex = -1; // absolute signal index
    std::unique_ptr<VMetaPropertyAccessor> accessor;
};

struct VMetaInterfaceEntry {
    std::string name;
    void *(*cast)(VObject *);
};

class VMetaObjectTables {
public:
    const VMetaObject *metaObject = nullptr;
    const VMetaObjectTables *super = nullptr;
    int methodOffset = 0, propertyOffset = 0, enumeratorOffset = 0, classInfoOffset = 0;
    std::vector<VMetaMethodEntry> methods;
    std::vector<VMetaMethodEntry> constructors;
    std::vector<VMetaPropertyEntry> properties;
    std::vector<VMetaEnumEntry> enumerators;
    std::vector<std::pair<std::string, std::string>> classInfo;
    std::vector<VMetaInterfaceEntry> interfaces;
    void *(*classCast)(VObject *) = nullptr;

    int methodCount() const { return methodOffset + int(methods.size()); }
    int propertyCount() const { return propertyOffset + int(properties.size()); }
    int enumeratorCount() const { return enumeratorOffset + int(enumerators.size()); }
    int classInfoCount() const { return classInfoOffset + int(classInfo.size()); }

    // The tables that own absolute method index `index`, or null.
    const VMetaObjectTables *ownerOfMethod(int index) const;
    const VMetaObjectTables *ownerOfProperty(int index) const;
    const VMetaObjectTables *ownerOfEnumerator(int index) const;
};

// The canonical spelling of `length` bytes of type or signature text.
std::string vNormalizeTypeText(const char *text, size_t length);

// The tables of `metaObject` or null for a null meta-object.
inline const VMetaObjectTables *vMetaTables(const VMetaObject *metaObject)
{
    return metaObject ? metaObject->tables() : nullptr;
}

#endif // VMETAOBJECT_P_H
