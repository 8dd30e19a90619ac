// Built-ins pointed at each other recur without any script frame in between; each cycle ends in the
// stack-overflow RangeError, inside try, and the engine goes on.
var cases = [
    ['error named by itself', function () { var e = new Error('x'); e.name = e; return String(e); }],
    ['error message itself', function () { var e = new Error('x'); e.message = e; return String(e); }],
    ['toString is toLocaleString', function () { var o = {}; o.toString = o.toLocaleString; return o + ''; }],
    ['toISOString is toJSON', function () { var d = new Date(0); d.toISOString = Date.prototype.toJSON; return d.toJSON(); }],
    ['valueOf is Object.prototype.toLocaleString', function () { var o = { toString: Object.prototype.toLocaleString }; return +o; }],
    ['join through toLocaleString', function () { var a = [1]; a.toString = a.toLocaleString; a[0] = { toLocaleString: function () { return a + ''; } }; return a.toLocaleString(); }],
    ['array holding itself through a getter', function () { var a = []; Object.defineProperty(a, 0, { get: function () { return a.join(); }, enumerable: true }); return a.join(); }],
    ['call of call', function () { var f = Function.prototype.call; f.call = f; return f.call(f, f, f); }],
    ['bound apply chain', function () { var o = {}; o.valueOf = function () { return Math.max.apply(null, [o]); }; return +o; }],
    ['sort comparator sorting', function () { var a = [2, 1]; return a.sort(function () { return a.sort(arguments.callee), 0; }); }],
    ['replace callback replacing', function () { function r() { return 'a'.replace('a', r); } return r(); }],
    ['JSON toJSON calling stringify', function () { var o = {}; o.toJSON = function () { return JSON.stringify(o); }; return JSON.stringify(o); }],
];
for (var i = 0; i < cases.length; i++) {
    try {
        var value = cases[i][1]();
        print(cases[i][0] + ': ' + value);
    } catch (e) {
        print(cases[i][0] + ': ' + (e instanceof RangeError ? e.message : 'threw ' + e));
    }
}
print('still running', [1, 2, 3].map(function (x) { return x * x; }));
