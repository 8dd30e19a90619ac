// with scopes, catch variables, named function expressions and closures sharing variables.
var x = "global";
var scope = { x: "object" };
with (scope) { print(x); x = "assigned in with"; var declared = "var in with"; }
print(x, scope.x, declared);
try { throw "caught value"; } catch (x) { print(x); x = "changed"; print(x); }
print(x);
function makePair() {
    var shared = 0;
    return [function () { return ++shared; }, function () { return shared; }];
}
var pair = makePair(); pair[0](); pair[0](); print(pair[1]());
function loopClosures() { var fs = []; for (var i = 0; i < 3; i++) fs[i] = function () { return i; }; return fs[0]() + fs[2](); }
print(loopClosures());
function deep() { var a = 1; return function () { var b = 2; return function () { return a + b; }; }; }
print(deep()()());
function catchInFunction() { try { throw 1; } catch (e) { var inner = function () { return e; }; } return inner(); }
print(catchInFunction());
function shadow(x) { return function (x) { return x; }(x + 1); }
print(shadow(1));
var f = function self() { return typeof self; }; print(f(), typeof self);
function declaredLater() { return helper(); function helper() { return "hoisted"; } }
print(declaredLater());
function varDelete() { var v = 1; return delete v; }
print(varDelete());
