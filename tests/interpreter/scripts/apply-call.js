// Function.prototype.apply and call: the spread of arguments, arrays and other values, and its errors.
function f() { var s = ""; for (var i = 0; i < arguments.length; i++) s += arguments[i] + ","; return this.tag + ":" + arguments.length + ":" + s; }
var o = { tag: "o" };
function untouched(a) { return f.apply(o, arguments); }
function reassigned(a, b) { arguments = [7]; return f.apply(o, arguments); }
function arrayLiteral(a) { return f.apply(o, [a, 2]); }
function other(a) { return f.apply(o, a); }
function viaObject(a, b, c) { var args = arguments; args.length = 2; return f.apply(o, args); }
print(untouched(1, 2, 3), untouched());
print(reassigned(1, 2));
print(arrayLiteral(5));
print(other(null), other(undefined), other([9, 8]));
print(viaObject(1, 2, 3));
print(f.call(o, "x", "y"), f.call(o));
try { other(5); } catch (e) { print(e.name, e.message); }
var m = { f: function (x) { return this === m && x; } };
print(m.f.call(m, "called"));
function recursiveApply(n) { return n ? recursiveApply.apply(null, [n - 1]) + 1 : 0; }
print(recursiveApply(50));
