// indexOf and lastIndexOf: the length is read and converted before fromIndex, an empty object
// answers -1 without converting fromIndex, fromIndex is ToInteger (NaN is 0), and a found index is +0
// rather than -0.
var log = [];
function traced(name, value) { return { valueOf: function() { log.push(name); return value; } }; }
var object = { 0: "a", 1: "b", 2: "a" };
Object.defineProperty(object, "length", { get: function() { log.push("length"); return traced("length value", 3); } });
print(Array.prototype.indexOf.call(object, "a", traced("from", 1)), log.join(","));
log = [];
print(Array.prototype.lastIndexOf.call(object, "a", traced("from", 1)), log.join(","));

log = [];
print([].indexOf(1, traced("from", 0)), [].lastIndexOf(1, traced("from", 0)), log.length);
print(Array.prototype.indexOf.call({ length: 0 }, undefined, traced("from", 0)), log.length);

function thrown(f) { try { f(); return "no exception"; } catch (e) { return e.name; } }
var throwingLength = {};
Object.defineProperty(throwingLength, "length", { get: function() { throw new RangeError("length"); } });
log = [];
print(thrown(function() { Array.prototype.indexOf.call(throwingLength, 1, traced("from", 0)); }),
      thrown(function() { Array.prototype.lastIndexOf.call(throwingLength, 1, traced("from", 0)); }), log.length);

// fromIndex cases: [value, fromIndex, indexOf, lastIndexOf] over [1, 2, 1].
var cases = [[1, NaN, 0, 0], [2, NaN, 1, -1], [1, -0, 0, 0], [1, -1, 2, 2], [1, -4, 0, -1], [1, 3, -1, 2],
             [1, Infinity, -1, 2], [1, -Infinity, 0, -1], [1, "1", 2, 0], [1, 1.9, 2, 0], [1, undefined, 0, 0]];
var line = [];
for (var i = 0; i < cases.length; ++i) {
    var c = cases[i];
    var first = [1, 2, 1].indexOf(c[0], c[1]), last = [1, 2, 1].lastIndexOf(c[0], c[1]);
    line.push(first === c[2] && last === c[3] ? "ok" : "FAIL " + i + ": " + first + " " + last);
}
print(line.join(" "));
print(1 / [true].indexOf(true, -0), 1 / [true].lastIndexOf(true, -0), 1 / [0, true].lastIndexOf(0, -0));
// Without a fromIndex, lastIndexOf starts at the end; an explicit undefined is 0.
print([1, 2, 1].lastIndexOf(1), [1, 2, 1].lastIndexOf(1, undefined));
