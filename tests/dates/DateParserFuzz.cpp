// Feeds arbitrary bytes to the date-text parser, then formats whatever valid time value comes out,
// so that the sanitizer builds see every path of parsing and formatting with hostile input.

#include "DateCache.h"
#include "DateFormat.h"
#include "DateParser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static VS::DateCache cache;

    std::string text(reinterpret_cast<const char *>(data), size);
    bool haveTZ = true;
    int offset = 1;
    double ms = VS::parseDateFromNullTerminatedCharacters(text.c_str(), haveTZ, offset);
    if (!std::isnan(ms) && !haveTZ && offset != 0)
        std::abort();

    // The same bytes as UTF-16 code units, two bytes each.
    std::vector<uint16_t> units;
    for (size_t i = 0; i + 1 < size; i += 2)
        units.push_back(static_cast<uint16_t>(data[i] | (data[i + 1] << 8)));
    double parsed = cache.parseDate(units.data(), units.size());

    for (double t : {VS::timeClip(ms), VS::timeClip(parsed)}) {
        if (std::isnan(t))
            continue;
        VS::GregorianDateTime local;
        VS::GregorianDateTime utc;
        VS::msToGregorianDateTime(cache, t, false, local);
        VS::msToGregorianDateTime(cache, t, true, utc);
        char buffer[VS::dateFormatBufferSize];
        VS::formatISODateTime(utc, t, buffer);
        char localeBuffer[VS::localeFormatBufferSize];
        VS::formatLocaleDate(local, VS::LocaleDateAndTime, localeBuffer);
        if (VS::dateToString(local).empty() || VS::dateToUTCString(utc).empty())
            std::abort();
    }
    return 0;
}
