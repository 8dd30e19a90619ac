#ifndef NumberFormatting_h
#define NumberFormatting_h

// The texts of Number.prototype's formatting functions, as plain functions of the number and the
// already converted argument. None of them runs script code: the calling built-in converts its
// argument first (toString with ToInteger, toFixed with ToInteger, toPrecision with
// ToIntegerPreserveNaN) and passes whether it was undefined. toExponential is the exception to that
// order: its argument is not looked at for a NaN or infinite number, so the caller converts it only
// when the number is finite. A rejected argument comes back as a RangeError with its message.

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

// 10^n by squaring in double precision; 1 / 10^|n| for negative n (so 0 below about 10^-308).
double intPow10(int n);

} // namespace VS

#endif // NumberFormatting_h
