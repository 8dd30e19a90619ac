// RegExp construction, flags, toString, compile and the properties of instances.
function attempt(f) { try { return String(f()); } catch (e) { return e.name + ": " + e.message; } }

print(attempt(function () { return new RegExp("a", "gg"); }), new RegExp("a", "mig").ignoreCase, /a/m.multiline, /a/.global);
print(attempt(function () { return new RegExp("a", "x"); }));
print(attempt(function () { return new RegExp("a", "G"); }));
print(attempt(function () { return new RegExp("("); }));
var r = /a/;
print(new RegExp(r) === r, RegExp(r) === r, new RegExp(r, undefined) === r);
print(attempt(function () { return new RegExp(r, "g"); }));
print(attempt(function () { return new RegExp(r, ""); }));
print(new RegExp().source === "", String(new RegExp()), String(new RegExp(undefined)), String(RegExp("x", "g")));
print(String(/a/gim), String(new RegExp("a", "mig")), RegExp.prototype.toString());
print(attempt(function () { return RegExp.prototype.toString.call({}); }));
print(attempt(function () { return RegExp.prototype.exec.call({}, "a"); }));
print(attempt(function () { return RegExp.prototype.test.call("a", "a"); }));
print(attempt(function () { return RegExp.prototype.compile.call(1, "a"); }));
print(RegExp.prototype.exec.length, RegExp.prototype.test.length, RegExp.prototype.compile.length,
      RegExp.prototype.toString.length, RegExp.length);
print(Object.prototype.toString.call(RegExp.prototype), Object.prototype.toString.call(/a/));
print(RegExp.prototype.constructor === RegExp, /a/.constructor === RegExp, /a/ instanceof RegExp);
print(typeof /a/, /a/("cat"), /z/("cat"));

// Properties of instances are read-only except lastIndex, and none is enumerable or deletable.
var p = /p/g;
p.source = "q"; p.global = false;
print(p.source, p.global, delete p.source, delete p.lastIndex);
var keys = []; for (var k in p) keys.push(k);
print(keys.length, p.hasOwnProperty("source"), p.propertyIsEnumerable("lastIndex"));
p.extra = 1;
print(p.extra, Object.keys(p));

// compile replaces the pattern in place; a failed compile changes nothing.
var c = /old/g;
c.lastIndex = 3;
print(c.compile("new", "i"), c.source, c.global, c.ignoreCase, c.lastIndex);
print(attempt(function () { return c.compile("(", "g"); }), c.source, c.ignoreCase);
print(attempt(function () { return c.compile("a", "q"); }), c.source);
c.compile(undefined); print(c.source);
c.compile(); print(c.source === "", String(c));
c.compile(/shared/g); print(c.source, c.global);
print(attempt(function () { return c.compile(/x/, "g"); }));

// Literals: each evaluation is a new object with its own lastIndex.
function literal() { return /l(i)/g; }
var first = literal(), second = literal();
first.lastIndex = 2;
print(first === second, second.lastIndex, second.exec("xli")[1], second.lastIndex, first.lastIndex);
// RegExp.prototype is itself a regular expression, of the empty pattern.
print(RegExp.prototype.exec("x"), RegExp.prototype.test("x"), RegExp.prototype.global, RegExp.prototype.lastIndex);
