// Number formatting in every radix and through the digit counts, down into the denormal range.
// A fraction that does not end in a radix prints up to 1024 digits; those lines show the count.
function fraction(x, radix) {
    var text = x.toString(radix);
    return text.length > 40 ? text.length + ' characters' : text;
}
for (var radix = 2; radix <= 36; ++radix)
    print(radix, (255).toString(radix), fraction(-0.5, radix), fraction(0.75, radix), (1e21).toString(radix).length, (5e-324).toString(radix));

var values = [0, 1, -1, 0.5, 123.456, 1e21, 1e-7, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, -4.94e-322];
for (var i = 0; i < values.length; ++i) {
    var x = values[i];
    var line = '' + x;
    for (var digits = 0; digits <= 20; digits += 5)
        line += ' | ' + x.toExponential(digits) + ' ' + x.toFixed(digits);
    for (var precision = 1; precision <= 21; precision += 4)
        line += ' | ' + x.toPrecision(precision);
    print(line);
}

// Math: the constants, a few identities and the generator's range.
print(Math.E, Math.LN2, Math.LN10, Math.LOG2E, Math.LOG10E, Math.PI, Math.SQRT1_2, Math.SQRT2);
print(Math.max(1, 3, 2), Math.min(1, 3, 2), Math.max(1, NaN, 3), Math.abs(-0) === 0, Math.floor(-0.5), Math.ceil(-0.5));
var low = 1, high = 0;
for (var n = 0; n < 10000; ++n) {
    var r = Math.random();
    if (r < low) low = r;
    if (r > high) high = r;
}
print(low >= 0, low < 0.01, high < 1, high > 0.99);
// toExponential converts its argument before it looks at the number, so NaN and Infinity still
// run (and pass on the exceptions of) the conversion.
var conversions = 0;
var counted = { valueOf: function() { ++conversions; return 2; } };
print(NaN.toExponential(counted), Infinity.toExponential(counted), conversions);
try { NaN.toExponential({ valueOf: function() { throw new EvalError("converted"); } }); } catch (e) { print(e.name, e.message); }
// A tie between two digit strings takes the larger; the digits are those of the stored value.
print((0.5).toFixed(0), (2.5).toFixed(0), (-1.25).toExponential(1), (1.45).toFixed(1), (1000000000000000128).toFixed(0), (1.2345e27).toPrecision(4));
