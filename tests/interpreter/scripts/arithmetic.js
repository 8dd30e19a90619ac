// Integer fast paths, their overflow into number cells, and the conversions of mixed operands.
print(1 + 2, 10 - 20, 6 * 7, 7 / 2, 7 % 3);
print(1073741823 + 1, -1073741824 - 1, 65536 * 65536, 1073741823 * 2);
print(-7 % 3, 7 % -3, 1 / (-4 % 2), 1 / -0, -(0) === 0, 1 / -(0));
print(5.5 + 1, 0.1 + 0.2 === 0.3, 2 - "1", "2" * "3", "a" + 1, 1 + "a", true + 1, null + 1, undefined + 1);
print(1 << 31, -1 >>> 0, -8 >> 1, -8 >>> 28, 5 & 3, 5 | 3, 5 ^ 3, ~5, 1 << 33);
var i = 1073741823; i++; print(i); var d = -1073741824; d--; print(d);
var p = "3"; print(p++, p, typeof p); var m = "x"; m--; print(m);
print(+"", +" 12 ", +"0x10", -"3", +true, +null);
print(1 < 2, "10" < "9", 10 < 9, "10" < 9, null <= 0, undefined < 1, NaN == NaN);
print(1 == "1", 0 == "", null == undefined, null == 0, 1 === 1.0, "a" === "a");
var order = "";
function t(x) { order += x; return x; }
var r = t(1) + t(2) * t(3);
print(r, order);
var s = "a" + "b" + 1 + 2;
print(s, 1 + 2 + "c", "x" + (1 + 2));
