// match, replace, search and split, with strings and with RegExp objects.
function attempt(f) { try { return String(f()); } catch (e) { return e.name + ": " + e.message; } }
function list(a) { return a === null ? "null" : "[" + a.map(function (x) { return x === undefined ? "undefined" : JSON.stringify(x); }).join(", ") + "]"; }

// replace with a string pattern: the first occurrence only, and only $$ $& $` $' expand.
var replaceCases = [
    ["abc", "b", "[$&]"], ["abc", "b", "$1"], ["abc", "b", "$$"], ["abc", "b", "<$`|$'>"], ["abc", "b", "$"],
    ["abab", "b", "x"], ["abc", "z", "x"], ["abc", "", "^"], ["a.b", ".", "!"], ["abc", "b", "$0$&$"],
];
replaceCases.forEach(function (c) { print(c.join(" ~ "), "=>", c[0].replace(c[1], c[2])); });
print("abc".replace("b", function () { return "$&$&"; }), "abc".replace("b", function (m, pos, s) { return [m, pos, s].join(); }));
print("undefined!".replace(), "null".replace(null, 0), "12".replace(1, 3));

// replace with a RegExp pattern.
var regExpCases = [
    ["abc", /(b)/g, "$2$1$01$0"], ["aaa", /a*?/g, "x"], ["aaa", /a*/g, "x"], ["abc", /x*/g, "-"], ["aXbX", /x/gi, "$&$&"],
    ["John Smith", /(\w+)\s(\w+)/, "$2, $1"], ["abcdefghijkl", /(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)/, "$11|$10|$1|$12"],
    ["abc", /(b)(x)?/, "[$2]"], ["abc", /b/, "$1"], ["a-b-c", /-/, "+"], ["a-b-c", /-/g, "+"], ["abc", /$/g, "!"],
    ["abc", /(?:)/g, "."], ["xyz", /q/g, "!"],
];
regExpCases.forEach(function (c) { print(c[0], String(c[1]), c[2], "=>", c[0].replace(c[1], c[2])); });
print("a1b22".replace(/\d+/g, function (m, pos, s) { return "<" + m + "@" + pos + ":" + s.length + ">"; }));
print("x-y".replace(/(x)-(q)?/, function (m, a, b, pos, s) { return [m, a, b, pos, s].join("|"); }));
var calls = 0;
print(attempt(function () { return "aaa".replace(/a/g, function () { calls++; throw new Error("stop"); }); }), calls);
var thisValues = [];
"ab".replace(/./g, function () { thisValues.push(this === undefined ? "undefined" : typeof this); return ""; });
print(thisValues);
// A search text is converted before the replacement.
var order = [];
"ab".replace({ toString: function () { order.push("pattern"); return "a"; } }, { toString: function () { order.push("replacement"); return "z"; } });
print(order);
// A replacement function that matches again overwrites the last match.
print("ab".replace(/(a)/, function () { /(b)/.exec("b"); return RegExp.$1; }), RegExp.$1);
// Global patterns call a script function once per match, nested replacements included.
print("a1b2".replace(/(\d)/g, function (m, d, pos, s) { return "[" + "xy".replace(/./g, function (c) { return c + d; }) + pos + "]"; }));
print(attempt(function () { return "abc".replace(/./g, function (m) { if (m === "b") throw new Error("at " + m); return m; }); }));
print("abc".replace(/(x)?./g, function (m, x, pos) { return typeof x + pos; }), "aaaa".replace(/a/g, function () { return arguments.length; }));
var g = /a/g; g.lastIndex = 2; print("aaa".replace(g, "b"), g.lastIndex);

// search and match.
print("abcb".search(/b/), "abc".search(/z/), "abc".search("c"), "x.y".search("."), "undefined".search(), "ABC".search(/b/i));
var gs = /b/g; gs.lastIndex = 3; print("abcb".search(gs), gs.lastIndex);
print(attempt(function () { return "abc".search("("); }));
print(list("abcb".match(/b/g)), list("abc".match(/z/g)), list("abc".match(/z/)), list("aaa".match(/a*?/g)), list("a1b2".match(/\d/g)));
var m = "xaby".match(/(a)(b)/);
print(list(m), m.index, m.input);
// Without a pattern, match and search use the empty one, as new RegExp() has it.
print(list("a.b".match(".")), list("abc".match()), list("1+1".match("1+")));
var gm = /o/g; gm.lastIndex = 5; print(list("foo".match(gm)), gm.lastIndex);
"one two".match(/\w+/g); print(RegExp.lastMatch, RegExp.leftContext);

// split.
var splitCases = [
    ["a,b,c", ","], ["a,b,c", ",", 2], ["a,b,c", ",", 0], ["a,b,c", ",", -1], ["abc", ""], ["abc", "", 2], ["", ""], ["", ","],
    ["xundefinedy", undefined], ["a,,b,", ","], ["abc", "abc"], ["abab", "ab"], ["a,b", ",", 4294967297],
];
splitCases.forEach(function (c) { print(JSON.stringify(c[0]), JSON.stringify(c[1]), c[2], "=>", list(c.length > 2 ? c[0].split(c[1], c[2]) : c[0].split(c[1]))); });
var regExpSplits = [
    ["a,b,c", /(,)/, 2], ["a,b,c", /(,)/, 1], ["", /x*/], ["", /x/], ["a1b", /(\d)/], ["abc", /(?:)/], ["a b  c", /\s+/],
    ["ab", /x*/], ["abc", /$/], ["a1b2c", /(\d)|(x)/], ["test", /t/], ["A<B>bold</B>", /<(\/)?([^<>]+)>/], ["aXbxc", /x/i, 2],
];
regExpSplits.forEach(function (c) { print(JSON.stringify(c[0]), String(c[1]), c[2], "=>", list(c.length > 2 ? c[0].split(c[1], c[2]) : c[0].split(c[1]))); });
RegExp.input = "kept"; "a,b".split(/,/); print(RegExp.input);
print(list(String.prototype.split.call(12321, 2)), "a b".split(" ").length);
