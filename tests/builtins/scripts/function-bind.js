// Function.prototype.bind: the bound this value and arguments, construction through the bound
// function, instanceof, length and name, and a non-function receiver.
function show(label, value) { print(label + ": " + value); }
var receiver = {};
function describe(a, b, c) { return [this === receiver ? "receiver" : typeof this, a, b, c].join(); }

var bound = describe.bind(receiver, 1);
show("call", bound(2, 3));
show("length and name", bound.length + " " + bound.name);
var twice = bound.bind(null, 2);
show("bound again", twice(3) + " " + twice.length);
show("more bound than declared", describe.bind(null, 1, 2, 3, 4).length);

function Point(x, y) { this.x = x; this.y = y; }
var AtSeven = Point.bind({ ignored: true }, 7);
var point = new AtSeven(8);
show("construct", point.x + " " + point.y + " " + (point instanceof AtSeven) + " " + (point instanceof Point) + " " + ("ignored" in point));

show("built-in target", Math.max.bind(null, 5)(3, 9) + " " + Array.prototype.slice.bind([1, 2, 3], 1)());
try { Function.prototype.bind.call({}); } catch (e) { show("non-function", e.name); }
