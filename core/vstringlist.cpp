/*
 * Joins, searches, sorts, deduplicates and rewrites a list of strings, working on the items held
 * by the VList<VString> base. The VChar and VLatin1String overloads build a VString and call the
 * VString form, so the rules live in one place. Joining and filtering return new values, while
 * sorting, deduplicating and replacing change this list.
 */
#include "vstringlist.h"

#include <algorithm>

VString VStringList::join(const VString &sep) const
{
    VString result(0, VChar());
    int total = 0;
    for (const VString &item : *this)
        total += item.size() + sep.size();
    // The total counts one separator too many, as "a" and "b" with "," reserve 4 units for 3.
    result.reserve(total);
    for (int i = 0; i < size(); ++i) {
        if (i)
            result.append(sep);
        result.append(at(i));
    }
    return result;
}

VString VStringList::join(VChar sep) const
{
    return join(VString(sep));
}

bool VStringList::contains(const VString &str, V::CaseSensitivity cs) const
{
    return std::any_of(begin(), end(), [&](const VString &item) { return item.compare(str, cs) == 0; });
}

bool VStringList::contains(VLatin1String str, V::CaseSensitivity cs) const
{
    return contains(VString(str), cs);
}

VStringList VStringList::filter(const VString &str, V::CaseSensitivity cs) const
{
    VStringList result;
    for (const VString &item : *this)
        if (item.contains(str, cs))
            result.append(item);
    return result;
}

void VStringList::sort(V::CaseSensitivity cs)
{
    // Equal items keep their order: ignoring case, "b", "A", "a" becomes "A", "a", "b".
    std::stable_sort(begin(), end(),
                     [cs](const VString &a, const VString &b) { return a.compare(b, cs) < 0; });
}

int VStringList::removeDuplicates()
{
    VList<VString> unique;
    std::vector<VString> seen; // kept sorted for the membership test
    for (const VString &item : *this) {
        auto at = std::lower_bound(seen.begin(), seen.end(), item);
        if (at != seen.end() && *at == item)
            continue;
        // Inserting at the lower bound keeps seen sorted for the next search.
        seen.insert(at, item);
        unique.append(item);
    }
    int removed = size() - unique.size();
    static_cast<VList<VString> &>(*this) = std::move(unique);
    return removed;
}

VStringList &VStringList::replaceInStrings(const VString &before, const VString &after, V::CaseSensitivity cs)
{
    for (VString &item : *this)
        item.replace(before, after, cs);
    return *this;
}
