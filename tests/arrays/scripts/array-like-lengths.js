// The generic array functions read an array-like's length as an integer clamped to 0 ... 2^53 - 1:
// a negative length means no elements (not a length wrapped modulo 2^32), a fraction is cut, and
// the positions at and past 2^32 - 1 are ordinary names.
function show(label, value) { print(label + ": " + value); }
function isBig(v) { return v > 10; }

var lengths = [-1, -4294967294, "-4294967294", 2.5, "2.5", NaN, "Infinity", -Infinity, 4294967297];
for (var i = 0; i < lengths.length; ++i) {
    var o = { 0: 11, 1: 12, 2: 9, length: lengths[i] };
    // some stops at the first element not above 10, so a huge length ends there.
    var seen = [];
    var found = Array.prototype.some.call(o, function (v, k) { seen.push(k); return !isBig(v); });
    show("length " + (typeof lengths[i] == "string" ? "\"" + lengths[i] + "\"" : lengths[i]) + " visits", seen + " " + found + " every " + Array.prototype.every.call(o, isBig));
}

// pop, push, shift and unshift count from the clamped length and write it back.
var o = { length: -1 };
show("push on length -1", Array.prototype.push.call(o, "x", "y") + " " + o.length + " " + o[0] + o[1]);
o = { length: Infinity };
show("pop at the largest length", Array.prototype.pop.call(o) + " " + o.length);
o = { length: Infinity };
try { Array.prototype.push.call(o, 1); } catch (e) { show("push past 2^53 - 1", e.name + " " + o.length); }
o = { 4294967296: "far", length: 4294967297 };
show("pop past 2^32", Array.prototype.pop.call(o) + " " + o.length + " " + (4294967296 in o));
o = { 0: "", length: -4294967295 };
show("unshift on a negative length", Array.prototype.unshift.call(o, "x", "y") + " " + o.length + " " + o[0] + o[1]);
o = { 0: "a", 1: "b", 2: "c", length: -4294967294 };
show("shift, reverse and sort leave it", Array.prototype.reverse.call(o) === o && Array.prototype.sort.call(o) === o && o[0] + o[1] + o[2] + " " + o.length);
show("shift on a negative length", Array.prototype.shift.call(o) + " " + o.length + " " + o[0]);

// slice, splice, join, indexOf and the reductions see the same length.
o = { 0: "a", 1: "b", 4294967295: "x", 4294967296: "y", length: 4294967297 };
show("slice past 2^32 - 1", JSON.stringify(Array.prototype.slice.call(o, 4294967295)));
show("splice past 2^32 - 1", JSON.stringify(Array.prototype.splice.call(o, 4294967295, 1)) + " " + o.length + " " + o[4294967295] + " " + (4294967296 in o));
show("indexOf past 2^32 - 1", Array.prototype.indexOf.call({ 4294967296: "z", length: 4294967297 }, "z", 4294967290));
show("join on a fractional length", Array.prototype.join.call({ 0: "a", 1: "b", 2: "c", length: "2.9" }, "-"));
show("reduceRight on length -1", Array.prototype.reduceRight.call({ 0: 1, length: -1 }, function (a, b) { return a + b; }, "none"));
try { Array.prototype.map.call({ length: 4294967296 }, isBig); } catch (e) { show("map of a length past 2^32 - 1", e.name); }

// splice's count is an integer too: a huge count deletes to the end, a negative one nothing.
var a = [1, 2, 3];
show("splice with a count of 2^32 - 1", JSON.stringify(a.splice(1, 4294967295)) + " " + JSON.stringify(a));
a = [1, 2, 3];
show("splice with a count of -1", JSON.stringify(a.splice(0, -1)) + " " + JSON.stringify(a));

// An exact array's hole at the end reads through the prototypes when popped.
Array.prototype[1] = "inherited";
a = [0];
a.length = 2;
show("pop of a hole", a.pop() + " " + a.length);
delete Array.prototype[1];
