// Run under a memory limit: mapping the case of a long non-ASCII text that cannot be held ends in
// the "Out of memory" error, caught by the script, and the engine goes on.
var s = '\u00e9\u00df'; for (var i = 0; i < 26; i++) s += s;
try { print('upper', s.toUpperCase().length); } catch (e) { print('upper:', e); }
try { print('lower', s.toLowerCase().length); } catch (e) { print('lower:', e); }
s = null; gc();
print('usable after case mapping', '\u00e9\u00df\u03a3'.toUpperCase(), '\u00c9\u03a3'.toLowerCase());
