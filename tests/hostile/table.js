// Hostile cases of several kinds, each run in turn in one engine: every one ends in a value or a
// catchable exception, and the engine goes on to the next.
function repeat(text, count) { return new Array(count + 1).join(text); }
var cases = [
    // Deep nesting.
    ['nested arrays', function () { return eval(repeat('[', 3000) + repeat(']', 3000)).length; }],
    ['nested objects', function () { return typeof eval('(' + repeat('{a:', 2000) + '1' + repeat('}', 2000) + ')'); }],
    ['nested parentheses', function () { return eval(repeat('(', 4000) + '1' + repeat(')', 4000)); }],
    ['nested functions', function () { return eval(repeat('(function(){return ', 1000) + '7' + repeat('})()', 1000)); }],
    ['nested try', function () { return eval(repeat('try{', 1000) + 'x=1' + repeat('}finally{}', 1000)); }],
    ['deep JSON', function () { return JSON.parse(repeat('[', 5000) + repeat(']', 5000)).length; }],
    ['deep JSON stringify', function () { var a = []; for (var i = 0; i < 20000; i++) a = [a]; return JSON.stringify(a).length; }],
    ['deep join', function () { var a = []; for (var i = 0; i < 2000; i++) a = [a]; return a.join().length; }],
    ['deep toString chain', function () { var a = []; for (var i = 0; i < 2000; i++) a = [a]; return String(a).length; }],
    // Huge strings and arrays.
    ['string at its limit', function () { var s = 'x'; for (var i = 0; i < 40; i++) s += s; return s.length; }],
    ['array length limit', function () { var a = []; a.length = 4294967295; a.push(1); return a.length; }],
    ['huge sparse array', function () { var a = []; a[4294967294] = 1; return a.length + ' ' + a.lastIndexOf(1); }],
    ['huge Array constructor', function () { return new Array(4294967295).length; }],
    ['join longer than any string', function () { return new Array(1 << 28).join('abcdefgh'); }],
    // Throwing and mutating conversions.
    ['throwing valueOf', function () { return 1 + { valueOf: function () { throw 'valueOf'; } }; }],
    ['throwing toString in join', function () { return [1, { toString: function () { throw 'join'; } }].join(); }],
    ['sort comparator mutating', function () { var a = [5, 4, 3, 2, 1]; return a.sort(function (x, y) { a.length = 1; return x - y; }).length; }],
    ['map callback growing', function () { var a = [1, 2, 3]; return a.map(function (x) { a.push(x); return x; }).length; }],
    ['forEach callback shrinking', function () { var a = [1, 2, 3, 4]; var seen = 0; a.forEach(function () { a.length = 0; seen++; }); return seen; }],
    ['length getter changing', function () { var n = 0; var o = { get length() { return ++n * 1000; } }; return Array.prototype.join.call(o, '').length; }],
    ['replace callback throwing', function () { return 'abc'.replace(/b/g, function () { throw 'replace'; }); }],
    ['getter deleting itself', function () { var o = { get x() { delete o.x; return 1; } }; return o.x + String(o.x); }],
    ['prototype cycle refused', function () { var a = {}, b = { __proto__: a }; a.__proto__ = b; return Object.getPrototypeOf(a) === b; }],
    ['toJSON throwing', function () { return JSON.stringify({ toJSON: function () { throw 'toJSON'; } }); }],
    ['reviver deleting', function () { return JSON.stringify(JSON.parse('{"a":{"b":1},"c":2}', function (k, v) { delete this.c; return v; })); }],
    // Catastrophic patterns.
    ['nested quantifiers', function () { return /(a+)+b/.test(repeat('a', 40)); }],
    ['alternation blow-up', function () { return /(a|aa|aaa)*c/.test(repeat('a', 60)); }],
    ['backreference blow-up', function () { return /^(\w+)\1+$/.test(repeat('ab', 2000) + 'c'); }],
];
for (var i = 0; i < cases.length; i++) {
    var outcome;
    try {
        outcome = String(cases[i][1]());
    } catch (e) {
        outcome = 'threw ' + (e instanceof Error ? e.name + ': ' + e.message : e);
    }
    print(cases[i][0] + ': ' + outcome);
}
print('engine usable', [3, 1, 2].sort().join(), JSON.stringify({ ok: true }));
