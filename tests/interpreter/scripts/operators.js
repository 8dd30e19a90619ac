// typeof, instanceof, in and delete on the values and references they accept.
print(typeof typeof 1, typeof NaN, typeof new Number(1), typeof String, typeof /re/, typeof [], typeof Math.max);
var declared; print(typeof declared, typeof notDeclared);
try { typeof notDeclared.deeper; } catch (e) { print("typeof of a property of a missing name:", e.name); }
function A() {} function B() {} B.prototype = new A();
var b = new B();
print(b instanceof B, b instanceof A, b instanceof Object, A.prototype instanceof A, 1 instanceof Number, new Number(1) instanceof Number);
print([] instanceof Array, Array.prototype instanceof Array, /x/ instanceof RegExp, B instanceof Function, null instanceof Object);
B.prototype = {};
print("after replacing the prototype:", b instanceof B, b instanceof A);
var o = { own: 1 }; var arr = [1, , 3];
print("own" in o, "toString" in o, "missing" in o, 0 in arr, 1 in arr, "2" in arr, "length" in arr, 2.0 in arr, "length" in "x".constructor);
print("deletes:", delete o.own, "own" in o, delete o.never, delete arr[0], 0 in arr, arr.length, delete Math.PI, Math.PI > 3);
var globalVar = 1; globalImplicit = 2;
print("globals:", delete globalVar, typeof globalVar, delete globalImplicit, typeof globalImplicit);
print("not references:", delete 1, delete "s".length, delete [].length, delete (function () {}).prototype, (function () { var fn = function () {}; fn.prototype; return delete fn.prototype; })());
function localDelete(p) { var v = 1; return [delete p, delete v, delete arguments, typeof p, typeof v].join(); }
print("locals:", localDelete(1));
var withObject = { inWith: 1 };
with (withObject) { print("through with:", delete inWith, typeof inWith); }
print(delete withObject.inWith, "inWith" in withObject);
var strings = new String("abc");
print("string object:", 1 in strings, delete strings[1], strings[1], delete strings.length, strings.length);
print("void:", void 0, void "x", typeof void 0);
// Greater-than with operands that may both be objects: each side keeps its own value.
var one = new Number(1), two = new Number(2);
print(one >= undefined, undefined >= one, two > one, one > two, two >= two, one > null, new Date(7) > new Date(5), "b" > new String("a"));
