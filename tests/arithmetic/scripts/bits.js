// The bit and shift operators on numbers that are not immediates: ToInt32 and ToUint32 wrap
// modulo 2^32 and truncate toward zero, NaN and the infinities give 0, and the shift count uses
// its low five bits.
var values = [2147483648, 4294967296, 4294967297, -1.5, 1.9, -2147483649, 3000000000, -3000000000,
              1e21, -0.5, 1073741824.75, NaN, Infinity, -Infinity, 2.5e-10, 9007199254740993];
var lines = [];
for (var i = 0; i < values.length; i++) {
    var v = values[i];
    lines.push([v, v | 0, v >>> 0, ~v, v & 3000000003, v ^ 1.5, v >> 1, v << 1, 1 << v, -8 >> v, -8 >>> v].join(' '));
}
print(lines.join('\n'));
print([5 >> 33, 5 << 32.7, -1 >>> 31.9, 1 << 31, (1 << 31) >> 31].join(' '));
