// The meta-object of namespace V: the library's global enumerations, so that scripts and hosts can
// look their keys up by name.

#include <vmetaobject_builder.h>
#include <vnamespace.h>
#include <vobject.h>

namespace {

struct NamespaceTag {};

void describeNamespace(VMetaClass<NamespaceTag> &meta)
{
    meta.enumerator<V::CaseSensitivity>(
        "CaseSensitivity", {{"CaseInsensitive", V::CaseInsensitive}, {"CaseSensitive", V::CaseSensitive}});
    meta.enumerator<V::TimeSpec>(
        "TimeSpec", {{"LocalTime", V::LocalTime}, {"UTC", V::UTC}, {"OffsetFromUTC", V::OffsetFromUTC}});
    meta.enumerator<V::SplitBehavior>(
        "SplitBehavior", {{"KeepEmptyParts", V::KeepEmptyParts}, {"SkipEmptyParts", V::SkipEmptyParts}});
}

const VMetaObjectTables *namespaceTables()
{
    static const VMetaObjectTables *const tables =
        VMetaClass<NamespaceTag>::build(&V::staticMetaObject, &describeNamespace);
    return tables;
}

} // namespace

const VMetaObject V::staticMetaObject{"V", nullptr, &namespaceTables};
