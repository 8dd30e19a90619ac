// The array exec and match answer: filled on first use with the groups (undefined for a group
// that took no part), then "index" and "input" as own data properties, even when a prototype
// offers setters of those names; and a snapshot that later matches leave alone.
var setterCalls = 0;
Array.prototype.__defineSetter__('index', function () { setterCalls++; });
Array.prototype.__defineSetter__('input', function () { setterCalls++; });
var m = /(a)(x)?(b)/.exec('zzab');
print([m.length, m[0], m[1], m[2], m[3], m.index, m.input, setterCalls].join(' '));
print(Object.keys(m).join(','));
print([m.hasOwnProperty('index'), m.hasOwnProperty('input'), m.hasOwnProperty('2'), 2 in m, typeof m[2]].join(' '));
delete Array.prototype.index;
delete Array.prototype.input;

var digits = /(\d+)/g;
var first = digits.exec('12 345');
var second = digits.exec('12 345');
print([first[0], first[1], first.index, second[1], second.index, first.input === second.input].join(' '));

var unread = /(q)(r)?/.exec('pqs');
var later = /(s)/.exec('pqs');
print([unread.length, unread[0], unread[1], unread[2], unread.index, later[1]].join(' '));

var matched = 'abc'.match(/(z)?c/);
print([matched.length, matched[0], matched[1], matched.index, matched.input].join(' '));
matched[5] = 'x';
print([matched.length, matched.join('|')].join(' '));

// A fresh answer is an array to every built-in and instruction that has a quicker path for plain
// arrays, before and after it was filled.
function fresh() { return /(a)(b)?(c)/.exec('xac'); }
function lengthOf(v) { return v.length; }
function elementSum(v) { var s = ''; for (var i = 0; i < v.length; i++) s += v[i] + ';'; return s; }
print(lengthOf([1, 2]), lengthOf(fresh()), lengthOf('four'), elementSum([5, 6]), elementSum(fresh()));
var popped = fresh();
print(popped.pop(), popped.length, popped.join('|'));
var pushed = fresh();
print(pushed.push('z'), pushed.join('|'));
print(Math.max.apply(null, /(1)(7)(3)/.exec('173')), String.prototype.concat.apply('', fresh()));
print(JSON.stringify(fresh()), [0].concat(fresh()).join('|'), Array.prototype.slice.call(fresh(), 1).join('|'));
var written = fresh();
written[1] = 'A';
written[4] = 'E';
print(written.length, written.join('|'), Array.isArray(fresh()));
