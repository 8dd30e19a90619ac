// Accessor descriptors with a side left undefined, conversions between data and accessors, and
// the SameValue comparison of redefinitions.
function show(label, value) { print(label + ": " + value); }

var o = {};
Object.defineProperty(o, "g", { get: undefined });
var d = Object.getOwnPropertyDescriptor(o, "g");
show("getter undefined", o.hasOwnProperty("g") + " " + ("get" in d) + " " + d.get + " " + d.set);
Object.defineProperty(o, "s", { set: function (v) { this.seen = v; } });
o.s = 4;
show("setter only", o.seen + " " + o.s + " " + typeof Object.getOwnPropertyDescriptor(o, "s").set);

var converted = {};
Object.defineProperty(converted, "p", { get: function () { return 1; }, configurable: true });
Object.defineProperty(converted, "p", { value: 2 });
converted.p = 3;
show("accessor made data is read-only", converted.p + " " + Object.getOwnPropertyDescriptor(converted, "p").writable);

var fixed = {};
Object.defineProperty(fixed, "n", { value: NaN });
Object.defineProperty(fixed, "n", { value: NaN });
show("NaN redefined as NaN", "accepted");
Object.defineProperty(fixed, "z", { value: -0 });
try { Object.defineProperty(fixed, "z", { value: 0 }); show("+0 over -0", "accepted"); } catch (e) { show("+0 over -0", e.name); }
