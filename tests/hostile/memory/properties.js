// Run under a memory limit: an object given ever more properties outgrows any reserve; the
// property that found no room is not added, the object keeps every earlier one, and once the
// object is dropped the engine is usable again.
var o = {}, i = 0;
try {
    for (;; i++) o['p' + i] = i;
} catch (e) {
    print('properties:', e);
}
print('failed property absent:', !(('p' + i) in o), 'last kept:', o['p' + (i - 1)] === i - 1, 'first kept:', o.p0 === 0);
o = null;
gc();
var again = {};
for (var k = 0; k < 100000; k++) again['q' + k] = k;
print('usable again', again.q99999);
