// A caught stack overflow leaves the engine as it was: every kind of call from a built-in back into
// script works at once, whichever way the overflow unwound.
function recurse() { recurse(); }
function check(label, run) {
    try {
        print(label, run());
    } catch (e) {
        print(label, 'threw', e);
    }
}
function kinds() {
    check('forEach', function () { var seen = []; [1, 2].forEach(function (x) { seen.push(x); }); return seen; });
    check('map', function () { return [1, 2].map(function (x) { return x * 2; }); });
    check('filter', function () { return [1, 2, 3].filter(function (x) { return x & 1; }); });
    check('reduce', function () { return [1, 2, 3].reduce(function (a, b) { return a + b; }); });
    check('replace', function () { return 'abc'.replace(/b/, function (m) { return m.toUpperCase(); }); });
    check('sort', function () { return [3, 1, 2].sort(function (a, b) { return a - b; }); });
    check('getter', function () { return { get g() { return 'got'; } }.g; });
    check('setter', function () { var o = { set s(v) { this.v = v; } }; o.s = 5; return o.v; });
    check('toString', function () { return String({ toString: function () { return 'str'; } }); });
    check('valueOf', function () { return 1 + { valueOf: function () { return 41; } }; });
    check('JSON reviver', function () { return JSON.parse('[1]', function (k, v) { return v; })[0]; });
    check('JSON replacer', function () { return JSON.stringify({ a: 1 }, function (k, v) { return v; }); });
    check('indirect eval', function () { return (0, eval)('6 * 7'); });
    check('direct eval', function () { return eval('6 * 7'); });
    check('Function', function () { return new Function('a', 'return a + 1')(1); });
    check('apply', function () { return Math.max.apply(null, [1, 5, 2]); });
    check('call', function () { return (function () { return this.x; }).call({ x: 'this' }); });
}

try { recurse(); } catch (e) { print('caught', e); }
kinds();

// Unwinding through finally blocks, with a getter read on the way out.
var o = { get g() { return 'g'; } };
function throughFinally() { try { recurse(); } finally { o.g; } }
try { throughFinally(); } catch (e) { print('through finally', e.message); }
kinds();

// Overflowing inside a callback of a built-in.
function viaForEach() { [1].forEach(viaForEach); }
try { viaForEach(); } catch (e) { print('via forEach', e.message); }
function viaGetter() { return { get g() { return viaGetter(); } }.g; }
try { viaGetter(); } catch (e) { print('via getter', e.message); }
function viaToString() { return String({ toString: viaToString }); }
try { viaToString(); } catch (e) { print('via toString', e.message); }
kinds();

var caught = 0;
for (var i = 0; i < 1000; i++) {
    try { recurse(); } catch (e) { caught++; }
}
print('overflows caught', caught);
kinds();
