// The arguments object: aliasing with parameters, surplus arguments, deletion and overrides.
function a1(a) { arguments[0] = 2; return a; }
function a2(a) { a = 3; return arguments[0]; }
function a3(a) { return arguments[1]; }
function a4(a, b) { b = 5; return arguments[1]; }
print(a1(1), a2(1), a3(1, 2), a4(1));
function len() { return arguments.length; }
print(len(), len(1, 2, 3), len(undefined));
function del(a) { delete arguments[0]; var before = arguments[0]; arguments[0] = 9; return before + " " + a + " " + arguments[0] + " " + arguments.length; }
print(del(1));
function over(a) { arguments.length = 10; return arguments.length; }
print(over(1));
function callee() { return arguments.callee === callee; }
print(callee());
// The elements are enumerable; length and callee are not.
function enumerate(a, b) { var n = 0; for (var k in arguments) n++; return n; }
print(enumerate(1, 2));
function closureOverArgs(a) { return function () { return arguments.length + ":" + a; }; }
print(closureOverArgs(7)(1, 2));
function keep(a, b, c) { var f = function () { return arguments[0]; }; return arguments[2] + f("x"); }
print(keep(1, 2, 3));
function viaProperty(a) { return viaProperty.arguments[0]; }
print(viaProperty("prop"), viaProperty.arguments);
// What the object reports about itself.
function describe(a) {
    var d = Object.getOwnPropertyDescriptor(arguments, "0"), l = Object.getOwnPropertyDescriptor(arguments, "length");
    return [Object.prototype.toString.call(arguments), d.value, d.enumerable, d.writable, l.value, l.enumerable,
            Object.getOwnPropertyDescriptor(arguments, "1"), Object.getOwnPropertyNames(arguments).join()].join(" ");
}
print(describe("v"));
// f.arguments of a function that does not use arguments is a snapshot taken when it is read.
function snapshot(a) { var s = snapshot.arguments; a = "changed"; return s[0] + " " + s.length + " " + (snapshot.arguments === s); }
print(snapshot("orig", 2));
// The name of a named function expression is read-only inside it; declared variables cannot be deleted.
var named = function inner() { inner = 1; return typeof inner; };
function undeletable() { var v = 1; return delete v + " " + v; }
print(named(), undeletable());
