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
