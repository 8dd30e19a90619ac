// for-in: which names, in which order, what the loop body sees while it changes the object, and
// loops over many objects of one shape (which share their list of names).
function keys(o) { var s = []; for (var k in o) s.push(k); return s.join(" "); }
function pairs(o) { var s = []; for (var k in o) s.push(k + "=" + o[k]); return s.join(" "); }

print(keys({ b: 1, a: 2, 10: 3, 2: 4, c: 5 }));
var readded = { x: 1, y: 2, z: 3 }; delete readded.x; readded.x = 4;
print(keys(readded));
function Parent() { this.own = 1; this.shadow = 2; }
Parent.prototype.shadow = "hidden"; Parent.prototype.inherited = 3;
print(pairs(new Parent()));
print(pairs([4, 5]), pairs(new String("s")));
print(keys([1, , 3]), keys("ab"), keys(new String("xy")), keys(function () {}), keys(5), keys(true));
var withHidden = { visible: 1 }; Object.defineProperty(withHidden, "hidden", { value: 2, enumerable: false });
print(keys(withHidden), keys(Math), keys(Object.prototype));

// Changes made by the loop body.
var later = { a: 1, b: 2, c: 3, d: 4 }, seen = [];
for (var k in later) { seen.push(k); if (k == "a") { delete later.c; later.e = 5; } }
print(seen.join(" "));
var back = { a: 1, b: 2, c: 3 }; seen = [];
for (var k in back) { seen.push(k + back[k]); if (k == "a") { delete back.b; back.b = 9; } }
print(seen.join(" "));
var child = new Parent(); seen = [];
for (var k in child) { seen.push(k); if (k == "own") delete Parent.prototype.inherited; }
print(seen.join(" "));
var protoAdd = new Parent(); seen = [];
for (var k in protoAdd) { seen.push(k); Parent.prototype.addedDuring = 1; }
print(seen.join(" "));
delete Parent.prototype.addedDuring;
var reassigned = { a: "A", b: "B" }; seen = [];
for (var k in reassigned) { var name = k; k = "b"; seen.push(name + ":" + reassigned[k]); }
print(seen.join(" "));
var nested = { p: 1, q: 2 }; seen = [];
for (var i in nested) for (var j in nested) seen.push(i + j);
print(seen.join(" "));

// Many objects of one shape: each loop reads its own values, also after one of them changes.
function make(n) { return { first: n, second: n * 10, third: n * 100 }; }
var objects = [make(1), make(2), make(3), make(4)];
objects[2].extra = "x";
delete objects[3].second;
for (var i = 0; i < objects.length; i++) print(pairs(objects[i]));
seen = [];
for (var i = 0; i < 3; i++) {
    var o = make(i);
    for (var k in o) { if (i == 1 && k == "first") delete o.third; seen.push(o[k]); }
}
print(seen.join(" "));
// Inherited names come after the own ones, also for shapes seen before.
Object.prototype.everywhere = "!";
print(pairs(make(5)));
delete Object.prototype.everywhere;
print(pairs(make(6)));
var big = {}; for (var i = 0; i < 80; i++) big["p" + i] = i;
var count = 0, sum = 0; for (var k in big) { count++; sum += big[k]; }
print(count, sum);
// An own property that is not enumerable hides the prototype's enumerable one of the same name.
function Shadowed() { this.own = 1; }
Shadowed.prototype.inherited = 1;
Shadowed.prototype.hidden = 2;
var shadowing = new Shadowed();
Object.defineProperty(shadowing, "hidden", { value: 3, enumerable: false });
var middle = Object.create(shadowing);
var listed = [], listedThroughMiddle = [];
for (var name in shadowing) listed.push(name);
for (var name in middle) listedThroughMiddle.push(name);
print(listed.join(), "|", listedThroughMiddle.join());
