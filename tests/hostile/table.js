// Hostile cases of several kinds, each run in turn in one engine: every one ends in a value or a
// catchable exception, and the engine goes on to the next.
function repeat(text, count) { return new Array(count + 1).join(text); }
function sparse(length, values) {
    var a = [];
    a.length = length;
    for (var index in values)
        a[index] = values[index];
    return a;
}
var top = 4294967294;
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
    // Sparse arrays and objects with a length near 2^32: the stored elements are visited with the
    // results of a walk over every index; where a hole could run code (an accessor, an element whose
    // conversion runs script) every index is walked as before.
    ['sparse join', function () { return sparse(top + 1, { 3: 5, 4294967294: 1 }).join(''); }],
    ['sparse join with separators', function () { return sparse(70000, { 1: 'a', 69999: 'b' }).join('-').length; }],
    ['sparse join of a generic object', function () { return Array.prototype.join.call({ length: 4294967295, 7: 'x', 9: 'y' }, ''); }],
    ['sparse join sees a prototype element', function () {
        Array.prototype[7] = 'p';
        try { return sparse(top + 1, { 3: 'a', 4294967294: 'z' }).join(''); } finally { delete Array.prototype[7]; }
    }],
    ['sparse join through a getter that adds', function () {
        var a = sparse(100000, { 99999: 'end' });
        Object.defineProperty(a, 5, { get: function () { a[99990] = 'late'; return 'g'; } });
        return a.join('');
    }],
    ['sparse join through a toString that adds', function () {
        var a = sparse(100000, { 99999: 'end' });
        a[5] = { toString: function () { a[99998] = 'x'; return 'o'; } };
        return a.join('');
    }],
    ['sparse reverse', function () {
        var a = sparse(top + 1, { 0: 'first', 10: 'ten', 4294967294: 'last' });
        a.reverse();
        return [a[0], a[top], a[top - 10], 10 in a, a.length].join(' ');
    }],
    ['sparse reverse of an odd length keeps the middle', function () {
        var a = sparse(100001, { 50000: 'mid', 1: 'one' });
        a.reverse();
        return [a[50000], a[99999], 1 in a].join(' ');
    }],
    ['sparse indexOf', function () { var a = sparse(top + 1, { 5: 1, 4294967294: 1 }); return [a.indexOf(1), a.indexOf(1, 6), a.indexOf(2)].join(' '); }],
    ['sparse lastIndexOf', function () { var a = sparse(top + 1, { 5: 1, 4294967294: 1 }); return [a.lastIndexOf(1), a.lastIndexOf(1, -2), a.lastIndexOf(2)].join(' '); }],
    ['sparse indexOf of a generic object', function () { return Array.prototype.indexOf.call({ length: 4294967295, 4000000000: 'x' }, 'x'); }],
    ['sparse indexOf finds a prototype element', function () {
        Object.prototype[123456] = 'q';
        try { return sparse(top + 1, {}).indexOf('q'); } finally { delete Object.prototype[123456]; }
    }],
    ['sparse shift', function () {
        var a = sparse(top + 1, { 0: 'zero', 1: 'one', 5: 'five', 4294967294: 'last' });
        var first = a.shift();
        return [first, a[0], a[4], 5 in a, a[top - 1], top in a, a.length].join(' ');
    }],
    ['sparse shift of a generic object', function () {
        var o = { length: 4294967295, 3: 'x' };
        Array.prototype.shift.call(o);
        return [o[2], 3 in o, o.length].join(' ');
    }],
    ['sparse unshift', function () {
        var a = sparse(top, { 0: 'zero', 1: 'one', 4294967293: 'last' });
        a.unshift('new');
        return [a[0], a[1], a[2], a[top], a[top - 1] === undefined, a.length].join(' ');
    }],
    ['sparse forEach', function () {
        var seen = [];
        sparse(top + 1, { 5: 'a', 4294967294: 'z' }).forEach(function (v, k) { seen.push(k + v); });
        return seen.join(' ');
    }],
    ['sparse forEach sees what its callback adds and deletes', function () {
        var a = sparse(top + 1, { 1: 'a', 9: 'b', 20: 'c' }), seen = [];
        a.forEach(function (v, k) {
            seen.push(k + v);
            if (k === 1) { delete a[9]; a[3000000000] = 'd'; }
        });
        return seen.join(' ');
    }],
    ['sparse map, filter, some and every', function () {
        var a = sparse(top + 1, { 2: 1, 4294967290: 2 });
        var doubled = a.map(function (v) { return v * 2; });
        return [doubled.length, doubled[2], doubled[4294967290], 3 in doubled, a.filter(function (v) { return v > 1; }).join(),
                a.some(function (v) { return v === 2; }), a.every(function (v) { return v < 2; })].join(' ');
    }],
    ['sparse slice', function () { var s = sparse(top + 1, { 3: 'a', 4294967293: 'b' }).slice(2); return [s.length, s[1], s[top - 3], 0 in s].join(' '); }],
    ['sparse concat', function () { var c = sparse(100000000, { 99999999: 1 }).concat([2]); return [c.length, c[99999999], c[100000000]].join(' '); }],
    ['sparse sort', function () { var a = sparse(top + 1, { 9: 'b', 4294967294: 'a' }); a.sort(); return [a[0], a[1], a.length].join(' '); }],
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
