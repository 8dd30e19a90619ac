// Statements of every kind.
var a = 1, b = "two", c = 'three', d = 0x1F, e = 017, f = 1.5e-3;
const g = [1, , 2, ], h = {x: 1, 'y': 2, 3: 4, class: 5};
label: for (var i = 0; i < 10; ++i) {
    if (i % 2) continue label; else if (i > 5) break;
    for (k in h) with (h) { x += k; }
}
do { a-- } while (a > 0)
while (false) ;
switch (a) { case 1: b = 2; break; default: c = 3; case 4: }
try { throw new Error("e") } catch (err) { debugger } finally { f = void 0 }
