// Strings built by appending and read after every step: each read sees exactly its own text, also
// when several strings grow from one shared prefix, or a prefix is extended after being copied.
function build(n, piece) {
    var s = '';
    for (var i = 0; i < n; i++) {
        s += piece;
        if (s.length !== (i + 1) * piece.length || s.charAt(s.length - 1) !== piece.charAt(piece.length - 1))
            return 'wrong at ' + i;
    }
    return s.length;
}
print('one character', build(200000, 'x'));
print('pieces', build(20000, 'abc\u00e9'));

var base = new Array(101).join('b');
base.charAt(0);
var left = base + 'L', right = base + 'R';
print('siblings', left.charAt(100), right.charAt(100), left.length, right.length);
left += 'l'; left.charAt(0);
right += 'r'; right.charAt(0);
print('siblings grown', left.slice(-2), right.slice(-2), base.length);

// A prefix that was extended stays as it was.
var grown = base;
for (var i = 0; i < 1000; i++) { grown += String(i % 10); grown.charAt(0); }
print('prefix kept', base.length, base === new Array(101).join('b'), grown.length, grown.slice(100, 112));

// Appending a string to itself.
var self = 'ab';
for (var i = 0; i < 16; i++) { self += self; self.charAt(0); }
print('doubling', self.length, self.slice(0, 6), self.slice(-4));

// Many dead strings built this way are collected with their buffers.
for (var round = 0; round < 50; round++) build(20000, 'y');
print('after many builds', build(10, 'z'));
