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
// apply reads any object as an array-like (its length, then each index), in the interpreter's path and through the built-in alike.
function list() { return Array.prototype.join.call(arguments, ","); }
var arrayLike = { length: 3, 0: "a", 2: "c" };
print(list.apply(null, arrayLike), "|", Function.prototype.apply.call(list, null, arrayLike), "|", list.apply(null, {}), "|", list.apply(null, { length: "2", 1: "b" }));
try { list.apply(null, { length: 1, get 0() { throw "from the getter"; } }); } catch (e) { print(e); }
