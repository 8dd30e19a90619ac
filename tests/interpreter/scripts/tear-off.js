// Frames left while closures still use them: parameters, variables and arguments move with the activation.
function f(a) { var args = arguments; return function () { return args[2] + args[0] + a; }; }
print(f(1, 2, 3)());
function g(a, b) { var fn = function () { return a + b; }; a = 10; return fn; }
print(g(1, 2)());
function h(a) { var set = function (v) { a = v; }; var get = function () { return arguments.length + a; }; return [set, get]; }
var p = h(1); p[0](5); print(p[1]());
function k(a) { var args = arguments; var c = function () { return args[0]; }; a = 7; return c; }
print(k(1, 2, 3)());
