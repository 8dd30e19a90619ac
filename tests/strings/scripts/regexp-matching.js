// exec and test: match arrays, lastIndex of global patterns and the last-match statics.
function show(a) { return a === null ? "null" : "[" + a.join("|") + "] index=" + a.index + " input=" + a.input + " length=" + a.length; }
function attempt(f) { try { return String(f()); } catch (e) { return e.name + ": " + e.message; } }

// A missing subject is the text "undefined".
print(attempt(function () { return /a/.exec(); }));
print(attempt(function () { return /a/g.test(); }));
print(RegExp.input === "", RegExp.lastMatch === "", RegExp.leftContext === "", RegExp.$1 === "");
print(show(/b/.exec("abc")));
print(show(/a/.exec()));
print(show(/undefined/.exec(undefined)));

var m = /(a)|(b)/.exec("b");
print(show(m), m[1] === undefined, 1 in m);
print(RegExp.$1 === "", RegExp.$2, RegExp.lastParen, RegExp.$3 === "", RegExp.lastMatch, RegExp["$&"]);
/(a)(b)?/.exec("xa");
print(RegExp.lastParen === "", RegExp.leftContext, RegExp.rightContext === "", RegExp["$`"], RegExp.$1);
/q(u)(i)ck/.exec("the quick fox");
print(RegExp.lastMatch, RegExp.leftContext, RegExp.rightContext, RegExp["$'"], RegExp["$+"], RegExp.input, RegExp.$_);
/nomatch/.exec("the quick fox");
print(RegExp.lastMatch, RegExp.$2);

// Assigning the statics: input and multiline are writable, the rest is ignored.
RegExp.input = "set"; print(RegExp.input, RegExp.$_);
RegExp.$_ = 12; print(RegExp.input, typeof RegExp.input);
RegExp.lastMatch = "z"; print(RegExp.lastMatch);
RegExp.multiline = true; print(RegExp.multiline, RegExp["$*"], /^b/.test("a\nb"), /^b/m.test("a\nb"));
RegExp["$*"] = 0; print(RegExp.multiline);
print(delete RegExp.input, "input" in RegExp, delete RegExp.lastMatch, delete RegExp.$1);
var names = []; for (var n in RegExp) names.push(n);
print(names.sort());

// Global patterns walk lastIndex.
var g = /a/g;
print(g.test("aa"), g.lastIndex, g.test("aa"), g.lastIndex, g.test("aa"), g.lastIndex);
g.lastIndex = 5; print(g.test("aa"), g.lastIndex);
g.lastIndex = -1; print(g.test("aa"), g.lastIndex);
// lastIndex keeps the value written to it; a search converts it, once, when it reads it.
g.lastIndex = "1.7"; print(g.lastIndex, typeof g.lastIndex);
var reads = 0;
g.lastIndex = { valueOf: function () { ++reads; return 1; } };
print(g.test("aa"), g.lastIndex, reads);
var nonGlobal = /z/;
nonGlobal.lastIndex = { valueOf: function () { ++reads; return 9; } };
print(nonGlobal.test("aa"), typeof nonGlobal.lastIndex, reads);
g.lastIndex = 2; print(g.test("aa"), g.lastIndex);
var e = /x*/g;
print(show(e.exec("abc")), e.lastIndex);
var w = /\w+/g, words = [], found;
while ((found = w.exec("one two  three")) !== null) words.push(found[0] + "@" + found.index + ">" + w.lastIndex);
print(words);
var ng = /a/;
ng.lastIndex = 7; print(ng.test("a"), ng.lastIndex);

// Match arrays are snapshots, filled on first use.
var a = /(b)/.exec("abc");
/(c)/.exec("abc");
print(a[1], a.length, RegExp.$1);
var b = /(x)(y)?/.exec("xz");
print(b.length);
/(q)/.exec("q");
print(show(b), b[2] === undefined);
print(Object.keys(/(a)/.exec("a")));
var f = /(d)/.exec("d"); f[0] = "changed"; f.extra = true;
print(f[0], f.extra, f.length, delete f.index, f.index);
var mutated = /(e)/.exec("e"); mutated.length = 0; print(mutated.length, mutated[0]);
// Array functions see the elements of a match array that nothing has read yet.
print(/(a)(b)/.exec("ab").join("-"), /(a)(b)/.exec("ab").slice(1), [].concat(/(a)(b)/.exec("ab")).length, JSON.stringify(/(a)(x)?/.exec("a")));
var pushed = /(p)/.exec("p"); pushed.push("z"); print(pushed, pushed.length, pushed.index);
var keyed = []; for (var key in /(k)/.exec("k")) keyed.push(key); print(keyed);

// Case-insensitive matching beyond ASCII.
print(/ÄÖÜ/i.test("äöü"), /σ/i.test("Σ"), /[а-я]+/i.exec("ПРИВЕТ")[0], /straße/i.test("STRASSE"));
// \s is every white space and line terminator of the language, in a class as well.
var spaces = "\u0009\u000b\u000c\u0020\u00a0\ufeff\u000a\u000d\u2028\u2029\u1680\u2000\u2005\u200a\u202f\u205f\u3000";
var found = [];
for (var i = 0; i < spaces.length; ++i)
    found.push(/\s/.test(spaces.charAt(i)) && /[\s]/.test(spaces.charAt(i)) && !/\S/.test(spaces.charAt(i)) && !/[^\s]/.test(spaces.charAt(i)));
print(found.length, found.indexOf(false), /\s/.test("\u200b"), /[\s]/.test("x"), "a\u3000b\u2000c".split(/\s/).join());
