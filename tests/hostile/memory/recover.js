// The next program in the same engine: the memory is back once the collector has run.
gc();
var again = [];
for (var i = 0; i < 200000; i++) again.push({ i: i });
print('usable again', again.length, again[199999].i);
try { fillWithStrings(); } catch (e) { print('strings:', e); }
gc();
print('usable after strings', [1, 2, 3].map(function (x) { return x * 2; }));
