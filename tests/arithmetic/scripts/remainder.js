// The remainder operator on every kind of operand: immediates, whole numbers beyond the immediate
// range (taken as 64-bit integers), numbers beyond 2^53, fractions, zeros, infinities and NaN.
// The sign of a zero result is shown through 1 / x.
function show(x) {
    if (x === 0)
        return 1 / x > 0 ? '0' : '-0';
    return String(x);
}
var cases = [
    [7, 3], [-7, 3], [7, -3], [-7, -3], [-6, 3], [0, 5],
    [3000000000, 7], [-3000000000, 7], [3000000000, -7], [-4000000000, 4000000000], [4000000000, -4000000000],
    [1073741824, 1073741823], [-1073741825, 2], [9007199254740991, 1000000007], [-9007199254740991, 3],
    [9007199254740992, 3], [1e300, 7], [-1e300, 7], [5.5, 2], [-5.5, 2], [5, 2.5], [1e20, 3e9],
    [-0, 5], [5, 0], [3000000000, 0], [Infinity, 2], [2, Infinity], [-2, -Infinity], [NaN, 2], [2, NaN],
    ['3000000001', 2], [{ valueOf: function () { return -3000000001; } }, 2],
];
for (var i = 0; i < cases.length; i++)
    print(show(cases[i][0]) + ' % ' + show(cases[i][1]) + ' = ' + show(cases[i][0] % cases[i][1]));
// A running total kept below a large modulus, as checksums are.
var total = 0;
for (var k = 0; k < 100000; k++)
    total = (total * 31 + k) % 1000000007;
print('total ' + total);
