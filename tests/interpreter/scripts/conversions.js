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
// Which conversion each operator chooses: concatenation or addition, loose equality, the hint.
var both = { valueOf: function () { return 2; }, toString: function () { return "str"; } };
print(both + 1, both + "", String(both), both * 1, [both] + "", both == 2, both == "str", both < 3);
print([] + {}, [] + [], [1, 2] + [3], ({}) + 1, [5] * 2, [1, 2] * 2, +[], +{}, +[" 7 "]);
print([1, 2] == "1,2", [0] == false, "" == 0, "0" == false, null == false, undefined == 0, NaN != NaN);
print(new Boolean(false) ? "objects are true" : "never", !!"0", !!"", !!NaN, !!-0, !!{});
print("1e3" * 1, "0x1F" - 0, " \t\n12\n " * 1, "12px" * 1, "-" * 1, ".5" * 2, "5." * 2, "Infinity" * 1);
print(1 + true, "1" + true, 1 + null, 1 + undefined, "" + null, "" + undefined, 10 / "2", "3" - - "3");
print("b" > "a", "B" > "a", "10" > "9", 10 > "9", "abc" < "abd", null >= 0, undefined >= 0, [2] > 1);
print(0.1 * 3, 1e21 + "", 1 / 3 + "", -1e-7 + "", (123.456).toString(), 0 === -0, 1 / 0 + "");
