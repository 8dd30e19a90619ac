// Reporting an uncaught exception describes object arguments without running script: a toString
// that prints or throws is never called.
var evil = { toString: function () { print('toString ran'); throw 'from toString'; } };
var loud = { valueOf: function () { print('valueOf ran'); return 1; } };
function thrower(a, b, c, d, e) {
    throw new Error('boom');
}
function outer(x) { thrower(evil, [1, 2], function named() {}, loud, 'text'); }
outer(new Date(0));
