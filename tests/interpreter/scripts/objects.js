// Property access, accessors, deletion, the in, instanceof and typeof operators, and for-in.
var o = { a: 1, "b c": 2, 3: "three" };
o.d = 4; o["e"] = 5;
print(o.a, o["b c"], o[3], o["3"], o.d, o.e, o.missing);
print("a" in o, "z" in o, 3 in o, delete o.a, "a" in o, delete o.nothing);
var acc = { _v: 1, get v() { return this._v * 10; }, set v(x) { this._v = x; } };
print(acc.v); acc.v = 7; print(acc.v, acc._v);
print(typeof 1, typeof "s", typeof true, typeof undefined, typeof null, typeof {}, typeof function () {}, typeof undeclared);
function C() {} var c = new C();
print(c instanceof C, {} instanceof C, C.prototype instanceof C);
var keys = []; var order = { z: 1, a: 2, m: 3 };
var seen = ""; for (var k in order) seen += k; print(seen);
var del = { x: 1, y: 2, z: 3 }; seen = "";
for (var k in del) { if (k == "x") delete del.y; seen += k; }
print(seen);
var grow = { p: 1 }; seen = "";
for (var k in grow) { grow.q = 2; seen += k; }
print(seen);
var runs = 0; for (var k in null) runs++; for (var k in undefined) runs++; print(runs);
function P() { this.own = 1; } P.prototype.inherited = 2;
seen = ""; for (var k in new P()) seen += k + " "; print(seen);
var arr = [1, 2, 3]; arr[5] = 6;
print(arr.length, arr[0], arr[4], arr[5], "length".length, "str"[0]);
var shapes = [{ x: 1 }, { x: 2, y: 1 }, { y: 3, x: 3 }, { x: 4 }];
var total = 0; for (var i = 0; i < shapes.length; i++) total += shapes[i].x; print(total);
var proto = { shared: "from proto" }; function W() {} W.prototype = proto;
var w1 = new W(), w2 = new W(); print(w1.shared, w2.shared); proto.shared = "changed"; print(w1.shared);
delete proto.shared; print(w1.shared);
var num = 5; num.prop = 1; print(num.prop);
