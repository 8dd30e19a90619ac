// Dense and sparse storage as a script sees it: enumeration order, length, holes, deletion.
var a = [];
a[20000] = 1;
print(a.length, Object.keys(a), 20000 in a, 19999 in a);
var b = [];
for (var i = 0; i <= 12000; i++) b[i] = i;
print(b.length, b[12000], Object.keys(b).length);
var c = [0, 1, 2];
c[50000] = 'x'; c[30000] = 'y';
var keys = [];
for (var k in c) keys.push(k);
print(keys.join(' '));
c.length = 40000;
print(c.length, c[50000], c[30000], Object.keys(c).length);
var d = [1, 2, 3];
print(delete d[5], delete d[0], delete d[0], d.length, 0 in d);
var e = [0];
e[4294967295] = 1;
print(e.length, e[4294967295], Object.keys(e));
var messages = [];
[4294967296, -1, 1.5, 'x'].forEach(function (v) {
    try { e.length = v; } catch (error) { messages.push(error.name + ': ' + error.message); }
});
print(messages.join(' | '));
print(e.length);
e.length = '3';
print(e.length, e);
