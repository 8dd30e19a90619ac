// Getters and setters: literals, __defineGetter__ / __defineSetter__ and defineProperty, on the
// object and on its prototypes, their this value, and what reads and writes do without them.
var log = [];
var point = {
    _x: 1,
    get x() { log.push("get"); return this._x; },
    set x(v) { log.push("set " + v); this._x = v; }
};
point.x = point.x + 1;
print(point.x, point._x, log.join(","));

function Base() {}
Base.prototype = { get kind() { return "kind of " + this.name; }, set kind(v) { this.name = "set:" + v; } };
var derived = new Base();
derived.name = "derived";
print(derived.kind, derived.hasOwnProperty("kind"));
derived.kind = "k";
print(derived.name, derived.hasOwnProperty("kind"));

var getterOnly = { get g() { return "g"; } };
try { getterOnly.g = 1; print("no error"); } catch (e) { print(e.name, e.message); }
print(getterOnly.g);
var setterOnly = { set s(v) { this.stored = v; } };
setterOnly.s = 5;
print(setterOnly.s, setterOnly.stored);

var legacy = {};
legacy.__defineGetter__("twice", function () { return this.n * 2; });
legacy.__defineSetter__("twice", function (v) { this.n = v / 2; });
legacy.twice = 10;
print(legacy.n, legacy.twice, typeof legacy.__lookupGetter__("twice"), legacy.__lookupSetter__("missing"));

var defined = {};
Object.defineProperty(defined, "d", { get: function () { return "defined"; }, enumerable: false, configurable: true });
var names = []; for (var k in defined) names.push(k);
print(defined.d, names.length, Object.getOwnPropertyDescriptor(defined, "d").configurable);
print(delete defined.d, defined.d);

var throwing = { get boom() { throw new Error("from getter"); } };
try { throwing.boom; } catch (e) { print(e.message); }
var listed = { a: 1, get b() { return 2; }, c: 3 };
names = []; for (var k in listed) names.push(k + "=" + listed[k]);
print(names.join(" "));
// A getter reached through the scope chain (a with object) and through a loop read by name.
var scopeObject = { get fromWith() { return "read through with"; } };
with (scopeObject) print(fromWith);
var reads = 0;
var counter = { get c() { return ++reads; } };
for (var i = 0; i < 3; i++) counter.c;
print(reads);
// Redefining a data property as an accessor in a literal: the last definition wins.
var both = { p: 1, get p() { return 2; } };
print(both.p);
// An accessor may have any property name: a reserved word, a literal, a string or a number.
var named = { get if() { return "if"; }, set if(v) { this.log = v; }, get null() { return "null"; }, get get() { return "get"; },
              get 0() { return "zero"; }, get 1.5() { return "one and a half"; }, get "a b"() { return "spaced"; } };
named.if = 5;
print(named.if, named.log, named["null"], named.get, named[0], named["1.5"], named["a b"], Object.keys(named).join());
