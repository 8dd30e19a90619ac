#ifndef ClassInfo_h
#define ClassInfo_h

// The constant record that names a built-in class. `inherits` compares records by identity along
// the parent chain; the static table (or the per-engine table getter) supplies lazily created
// properties.

namespace VS {

class ExecState;
struct HashTable;

struct ClassInfo {
    const char *className;
    const ClassInfo *parentClass;
    const HashTable *staticPropertyTable;
    const HashTable *(*classPropertyTable)(ExecState *);

    const HashTable *propertyTable(ExecState *exec) const
    {
        if (classPropertyTable)
            return classPropertyTable(exec);
        return staticPropertyTable;
    }
    bool isSubClassOf(const ClassInfo *other) const
    {
        for (const ClassInfo *info = this; info; info = info->parentClass) {
            if (info == other)
                return true;
        }
        return false;
    }
};

} // namespace VS

#endif // ClassInfo_h
