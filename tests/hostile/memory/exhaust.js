// Run under a memory limit: filling the heap until it runs out ends in the "Out of memory" error,
// caught by the script. The data is dropped when the filling function is left.
function fillWithObjects() { var list = []; for (;;) list.push({ x: 1, y: 2 }); }
function fillWithStrings() { var list = []; for (;;) list.push('some text ' + list.length); }
try { fillWithObjects(); } catch (e) { print('objects:', e); }
