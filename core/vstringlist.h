#ifndef VSTRINGLIST_H
#define VSTRINGLIST_H

// VStringList is a VList<VString> with the text operations a list of strings needs. It adds no
// state, so it converts freely to and from VList<VString>.

#include <vglobal.h>
#include <vlist.h>
#include <vnamespace.h>
#include <vstring.h>

#include <initializer_list>

class V_CORE_EXPORT VStringList : public VList<VString> {
public:
    VStringList() = default;
    VStringList(const VString &str) { append(str); }
    VStringList(std::initializer_list<VString> items) : VList<VString>(items) {}
    VStringList(const VList<VString> &other) : VList<VString>(other) {}
    VStringList(VList<VString> &&other) : VList<VString>(std::move(other)) {}

    // The items with sep between them; an empty list gives an empty (not null) string.
    VString join(const VString &sep) const;
    VString join(VChar sep) const;
    bool contains(const VString &str, V::CaseSensitivity cs = V::CaseSensitive) const;
    bool contains(VLatin1String str, V::CaseSensitivity cs = V::CaseSensitive) const;
    // The items that contain str.
    VStringList filter(const VString &str, V::CaseSensitivity cs = V::CaseSensitive) const;
    // Ascending order of VString::compare.
    void sort(V::CaseSensitivity cs = V::CaseSensitive);
    // Keeps the first occurrence of each string; returns how many were removed.
    int removeDuplicates();
    VStringList &replaceInStrings(const VString &before, const VString &after,
                                  V::CaseSensitivity cs = V::CaseSensitive);
    int indexOf(const VString &str, int from = 0) const { return VList<VString>::indexOf(str, from); }
    int lastIndexOf(const VString &str, int from = -1) const
    {
        return VList<VString>::lastIndexOf(str, from);
    }

    VStringList &operator<<(const VString &str)
    {
        append(str);
        return *this;
    }
    VStringList &operator<<(const VList<VString> &other)
    {
        append(other);
        return *this;
    }
    VStringList &operator+=(const VString &str)
    {
        append(str);
        return *this;
    }
    VStringList &operator+=(const VList<VString> &other)
    {
        append(other);
        return *this;
    }
    VStringList operator+(const VList<VString> &other) const
    {
        VStringList result(*this);
        result.append(other);
        return result;
    }
};

#endif // VSTRINGLIST_H
