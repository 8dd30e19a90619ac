// Operands are evaluated left to right, each once, before the operation that uses them.
var log = [];
function v(name, value) { log.push(name); return value; }
function flush() { var s = log.join(" "); log = []; return s; }

var o = {};
o[v("key", "k")] = v("value", 1);
print("element assignment:", flush());
v("callee", function () {})(v("a1", 1), v("a2", 2));
print("call:", flush());
v("object", o)[v("name", "m") ] = v("rhs", 2);
print("member assignment:", flush());
var getterObject = { get g() { log.push("get g"); return 1; }, set g(x) { log.push("set g " + x); } };
getterObject.g += v("addend", 10);
print("compound on an accessor:", flush());
var i = 0, arr = [];
arr[i++] = i;
print("index before value:", arr[0], i);
var x = 1;
x = x + (x = 5);
print("left operand read first:", x);
var y = 1;
y += (y = 10);
print("compound reads target first:", y);
print("comma:", (v("c1", 1), v("c2", 2), v("c3", 3)), flush());
print("conditional:", v("test", 0) ? v("then", 1) : v("else", 2), flush());
print("logical or skips:", v("left", 1) || v("right", 2), flush());
print("logical and skips:", v("left", 0) && v("right", 2), flush());
var keyObject = { toString: function () { log.push("key toString"); return "p"; } };
var base = { p: 1 };
print("in converts key after evaluating both:", v("k", keyObject) in v("base", base), flush());
new (v("constructor", function (a, b) { log.push("body"); }))(v("n1", 1), v("n2", 2));
print("new:", flush());
var convert = { valueOf: function () { log.push("valueOf " + this.name); return 1; } };
var first = { name: "first", valueOf: convert.valueOf }, second = { name: "second", valueOf: convert.valueOf };
print("relational converts left then right:", first < second, first > second, first >= second, flush());
print("array literal:", [v("e0", 0), v("e1", 1)].length, flush());
print("object literal:", ({ a: v("p1", 1), b: v("p2", 2) }).b, flush());
var target = { get t() { log.push("read t"); return { set u(z) { log.push("set u " + z); } }; } };
target.t.u = v("assigned", 3);
print("chained target:", flush());
function argsOrder() { return Array.prototype.join.call(arguments, ","); }
print("arguments:", argsOrder(v("x1", "a"), v("x2", "b"), v("x3", "c")), flush());
var count = 0;
var counted = { get n() { return ++count; }, set n(x) { log.push("set n " + x); } };
counted.n++;
print("postfix reads once:", count, flush());
var s = "";
try { v("before", 0); undefinedFunction(v("argument", 1)); } catch (e) { s = e.name; }
print("callee resolved before arguments:", s, flush());
// A null or undefined base fails before its property name is converted (and before the right side
// of an assignment runs); the subscript expression itself runs first.
var steps = [];
var noBase = null;
var loudKey = { toString: function () { steps.push("key converted"); return "k"; } };
function subscript() { steps.push("subscript"); return loudKey; }
function right() { steps.push("right side"); return 1; }
var attempts = [function () { return noBase[subscript()]; }, function () { noBase[subscript()] = right(); },
                function () { noBase[subscript()] += right(); }];
for (var i = 0; i < attempts.length; ++i) {
    try { attempts[i](); } catch (e) { steps.push(e.name); }
}
print(steps.join(", "));
// An update of base[key] converts the key once, before reading, and the variable holding the key
// keeps the key object.
var conversions = [];
var objectKey = { toString: function () { conversions.push("toString"); return "n"; },
                  valueOf: function () { conversions.push("valueOf"); return "wrong"; } };
var updated = { n: 1 };
var updates = [function () { return updated[objectKey] += 2; }, function () { return updated[objectKey] ^= 1; },
               function () { return updated[objectKey]++; }, function () { return --updated[objectKey]; },
               function () { updated[objectKey] *= 3; }];
for (var u = 0; u < updates.length; ++u) {
    conversions = [];
    var result = updates[u]();
    print("update " + u + ":", result, updated.n, conversions.join(" "), typeof objectKey);
}
var throwingKey = { toString: function () { throw "key refused"; } };
var rightSideRan = false;
try { updated[throwingKey] += (rightSideRan = true); } catch (e) { print("key error before the right side:", e, rightSideRan); }
var counts = [0, 0], index = 1;
counts[index] += 5; counts[index]++; counts["0"] -= 1;
print("numeric and literal keys:", counts.join(","), index);
// The callee of a call or of new is the value its variable held before the arguments ran, whether
// an argument assigns the variable or a closure it calls does; a constructor check comes after them.
function calleeOrder() {
    var f = function () { return "first"; };
    var C = function () { this.made = "first"; };
    function reassign() { f = C = 0; return 1; }
    var direct = f(f = 2);
    f = function () { return "again first"; };
    var throughClosure = f(reassign());
    C = function () { this.made = "first"; };
    var made = new C(C = 3).made;
    var log = [], notConstructor = 42;
    try { new notConstructor(notConstructor = function () {}, log.push("argument ran")); } catch (e) { log.push(e.name); }
    return [direct, throughClosure, made, log.join(" then ")].join(", ");
}
print("callee before arguments:", calleeOrder());
var globalCallee = function () { return "global first"; };
print("global callee before arguments:", globalCallee(globalCallee = 0));
