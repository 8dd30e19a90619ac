#ifndef VTRANSLATOR_H
#define VTRANSLATOR_H

// A source of translations for VCoreApplication::translate(). A translator removes itself from
// the application's list when it is destroyed, so a deleted translator is never asked.

#include <vglobal.h>
#include <vstring.h>

class V_CORE_EXPORT VTranslator {
public:
    VTranslator() = default;
    virtual ~VTranslator();
    VTranslator(const VTranslator &) = delete;
    VTranslator &operator=(const VTranslator &) = delete;

    // The translation, or an empty string when this translator has none. `context` and
    // `disambiguation` may be null; all texts are UTF-8.
    virtual VString translate(const char *context, const char *sourceText,
                              const char *disambiguation = nullptr, int n = -1) const = 0;
    virtual bool isEmpty() const { return false; }
};

#endif // VTRANSLATOR_H
