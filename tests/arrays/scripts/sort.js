// The sort paths: numeric comparator, comparator fallback, default string sort, stability,
// comparators that throw or change the array, and generic receivers.
print([3, 1, 2].sort(function (a, b) { return a - b; }));
var seen = 0;
print([3, 'x', 1].sort(function (a, b) { seen++; return a < b ? -1 : a > b ? 1 : 0; }), seen > 0);
print([5, 1, 4, 10].sort(7));
var withHole = [, 1, undefined, 0];
withHole.sort();
print(withHole.length, withHole[0], withHole[1], withHole[2], 3 in withHole);
var people = [{ n: 'a', k: 1 }, { n: 'b', k: 0 }, { n: 'c', k: 1 }, { n: 'd', k: 0 }];
print(people.sort(function (x, y) { return x.k - y.k; }).map(function (p) { return p.n; }).join(''));
var same = [{ i: 0 }, { i: 1 }, { i: 2 }];
print(same.sort(function () { return 0; }).map(function (o) { return o.i; }).join(''));
var calls = 0;
try { [4, 3, 2, 1].sort(function () { calls++; throw new Error('stop'); }); } catch (e) { print(e.message, calls); }
var shrinking = [5, 4, 3, 2, 1];
shrinking.sort(function (a, b) { shrinking.length = 0; return a - b + 0 * calls; });
print(shrinking.length);
var generic = { length: 3, 0: 'c', 1: 'a', 2: 'b' };
Array.prototype.sort.call(generic);
print(generic[0], generic[1], generic[2]);
var sparse = [3, 1];
sparse[50000] = 2;
sparse.sort();
print(sparse.length, sparse[0], sparse[1], sparse[2], 50000 in sparse);
// Once compiled, a comparator that is exactly `return a - b` sorts natively; mixed values fall back.
var numeric = function (x, y) { return x - y; };
var values = [10, 9, 1, 5, 100, -3, 2.5];
values.sort(numeric);
values.reverse();
print(values.sort(numeric), [3, 'x', 1].sort(numeric));
