#ifndef NumberFormatting_h
#define NumberFormatting_h

// The texts of Number.prototype's formatting functions, as plain functions of the number and the
// already converted argument. None of them runs script code: the calling built-in converts its
// argument first (toString, toFixed and toExponential with ToInteger, toPrecision with
// ToIntegerPreserveNaN) and passes whether it was undefined; a NaN or infinite number then prints
// whatever the argument was. A rejected argument comes back as a RangeError with its message. The
// digits of toFixed, toExponential and toPrecision are those of the number's exact value.

#include "JSValue.h"
#include "TextOrError.h"
#include "UString.h"

namespace VS {

// The receiver check of every Number.prototype function: a number, or an object that wraps one
// (a Number object). Answers false for anything else, for which the caller throws a TypeError
// with the default message. Runs no script code.
bool thisNumberValue(JSValue thisValue, double &x);

// The radix path of toString: radix 10 (or an undefined radix) is the ordinary number text.
TextOrError numberToStringWithRadix(double x, double radix, bool radixIsUndefined);
// The digits of x in radix 2…36 (the caller has checked the radix).
UString numberToRadixText(double x, int radix);

TextOrError numberToFixed(double x, double fractionDigits);
TextOrError numberToExponential(double x, double fractionDigits, bool fractionDigitsIsUndefined);
TextOrError numberToPrecision(double x, double precision, bool precisionIsUndefined);
UString numberToLocaleText(double x);

} // namespace VS

#endif // NumberFormatting_h
