#ifndef RegExpCaseData_h
#define RegExpCaseData_h

// The generated case-partner table: sorted by code point, one record per BMP code point that has a
// simple case partner in the BMP.

#include <cstdint>

namespace RegExpCaseData {

struct CasePair {
    uint16_t codePoint;
    uint16_t otherCase;
};

extern const CasePair casePairs[];
extern const unsigned casePairCount;

} // namespace RegExpCaseData

#endif // RegExpCaseData_h
