// Objects converted by the operators: valueOf before toString, left operand first, once each.
function logged(name, value) { return { valueOf: function () { print("valueOf", name); return value; } }; }
print(logged("a", 1) + logged("b", 2));
print(logged("c", 5) - logged("d", 3), logged("e", 2) * 3, logged("f", 9) / 3, logged("g", 7) % 4);
print(logged("h", 1) < logged("i", 2), logged("j", 3) == 3, logged("k", 0) ? "object is true" : "never");
var stringy = { toString: function () { return "text"; }, valueOf: function () { return 42; } };
print(stringy + "", "" + stringy, stringy + 1, stringy == 42);
var onlyString = { toString: function () { return "7"; } };
print(onlyString * 2, onlyString + 1, -onlyString, ~onlyString, onlyString << 1);
var x = logged("inc", 4); x++; print(x);
var key = { toString: function () { print("key toString"); return "p"; } };
var target = {}; target[key] = "stored"; print(target.p, key in target);
var thrower = { valueOf: function () { throw "from valueOf"; } };
try { thrower + 1; } catch (e) { print("caught", e); }
