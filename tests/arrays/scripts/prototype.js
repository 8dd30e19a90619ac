// Array.prototype functions: holes, generic receivers, edge arguments.
print(new Array(3).length, 0 in new Array(3), new Array('3'), Array(2, 3));
var errors = [];
[3.5, -1].forEach(function (n) { try { new Array(n); } catch (e) { errors.push(e.name + ': ' + e.message); } });
print(errors.join(' | '));
print(Array.isArray([]), Array.isArray(Array.prototype), Array.isArray({}), Array.isArray('a'));
print(Array.prototype.length, Array.length, Array.name, [].concat.length, [].slice.length, [].splice.length);
var a = [1]; a.push(a);
print(a.join(), String(a));
print([].splice(), [1, 2, 3].splice(1), [1, 2, 3].splice(0, -1).length);
print([1, 2, 3].lastIndexOf(3, NaN), [1, 2, 3].indexOf(1, NaN), [1, 2, 1].lastIndexOf(1, -2));
try { [].reduce(function () {}); } catch (e) { print(e.name); }
var calls = 0;
var holey = []; holey.length = 1;
print(holey.reduce(function () { calls++; }, 5), calls);
var wrapped = [].concat.call('ab', 1);
print(wrapped.length, typeof wrapped[0], wrapped[1]);
var generic = { length: 3, 0: 'a', 2: 'c' };
print(Array.prototype.join.call(generic, '-'), Array.prototype.push.call(generic, 'd'), generic[3]);
print([1, 2, 3, 4, 5].slice(-2), [1, 2, 3].reverse(), [3, 4].unshift(1, 2), [1, 2].shift());
print([1, 2, 3].map(function (x) { return x * 2; }), [1, 2, 3, 4].filter(function (x) { return x % 2; }));
print([1, 2, 3].every(function (x) { return x > 0; }), [1, 2, 3].some(function (x) { return x > 2; }));
print([1, 2, 3].reduceRight(function (a, b) { return a + '' + b; }));
var big = [];
big.length = 4294967295;
try { big.push(1, 2); } catch (e) { print(e.name, big.length, big[4294967295], big[4294967296]); }
// Script callbacks over exact arrays: holes filled or made while iterating, a shortened array,
// an exception midway, thisArg.
var seen = [];
[1, 2, , 4].forEach(function (v, i, a) { seen.push(i + ':' + v); if (i === 0) a[2] = 3; });
print(seen.join(' '));
var trimmed = [];
[1, 2, 3, 4].forEach(function (v, i, a) { trimmed.push(v); a.length = 2; });
print(trimmed);
try { [1, 2, 3].map(function (v) { if (v === 2) throw new Error('at ' + v); return v; }); } catch (e) { print(e.message); }
print([1, 2, 3].map(function (v) { return this.k + v; }, { k: 10 }), [1, 2, 3].filter(function (v, i, a) { return a[i + 1] !== undefined; }));
print([5, 6].reduce(function (acc, v, i, a) { return acc + v * i + a.length; }, 0));
