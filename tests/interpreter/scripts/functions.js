// Calls, arity, closures, recursion, constructors and the properties of function objects.
function add(a, b) { return a + b; }
print(add(1, 2), add(1), add(1, 2, 3));
function fib(n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
print(fib(20));
function counter() { var c = 0; return { inc: function () { return ++c; }, get: function () { return c; } }; }
var c1 = counter(), c2 = counter();
c1.inc(); c1.inc(); c2.inc();
print(c1.get(), c2.get());
function later(x) { var f = function () { return x; }; x = x * 10; return f; }
print(later(4)());
var fact = function f(n) { return n <= 1 ? 1 : n * f(n - 1); };
print(fact(10), typeof f);
var g = function h() { h = 1; return h; };
print(typeof g(), g() === g);
function Point(x, y) { this.x = x; this.y = y; }
Point.prototype.sum = function () { return this.x + this.y; };
var p = new Point(3, 4);
print(p.sum(), p instanceof Point, p.constructor === Point, Point.prototype === Point.prototype);
function Other() { return { made: "explicit" }; }
print(new Other().made, new Point(1, 2) instanceof Other);
print(add.length, Point.length, (function () {}).length);
add.length = 10; print(add.length, delete add.length, add.length);
var keys = ""; for (var k in Point.prototype) keys += k + " "; print(keys);
function thisIsGlobal() { return this; }
print(thisIsGlobal() === this);
var obj = { m: function () { return this.tag; }, tag: "obj" };
print(obj.m(), obj["m"]());
function outerFn() { function innerFn() { return "inner"; } return innerFn(); }
print(outerFn());
function noReturn() {} print(noReturn());
// Callbacks of the array functions: reduce gives a null this and the others the thisArg or the
// global object; a script callback sees the global object for null.
var theGlobal = this;
print([0, 1].reduce(function (acc) { return acc + (this === theGlobal); }, 0), [1].map(function () { return this === theGlobal; })[0],
      [1].map(function () { return this.tag; }, { tag: "thisArg" })[0]);
