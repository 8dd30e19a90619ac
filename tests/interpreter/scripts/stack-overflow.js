// Unbounded recursion ends with a catchable RangeError, and the engine keeps working afterwards.
function down(n) { return down(n + 1) + 1; }
try { down(0); } catch (e) { print(e.name, e.message); }
function count(n) { return n ? 1 + count(n - 1) : 0; }
print(count(1000));
try { down(0); } catch (e) { print("again", e.message); }
// Through native code: a script function re-entered from a built-in, a getter and a valueOf.
function viaMap(n) { return [n].map(viaMap); }
try { viaMap(0); } catch (e) { print("through map:", e.name, e.message); }
var recursiveGetter = { get g() { return this.g; } };
try { recursiveGetter.g; } catch (e) { print("through a getter:", e.message); }
var selfValue = { valueOf: function () { return this + 1; } };
try { selfValue + 1; } catch (e) { print("through valueOf:", e.message); }
var a = []; a[0] = a; a.toString = function () { return "[" + this[0] + "]"; };
try { String(a); } catch (e) { print("through toString:", e.message); }
// A finally block still runs on the way out, and the stack is usable again afterwards.
var depth = 0, finallies = 0;
function unwinding() { depth++; try { unwinding(); } finally { finallies++; } }
try { unwinding(); } catch (e) { print("finally blocks ran:", finallies === depth, e.name); }
function sum(n) { return n ? n + sum(n - 1) : 0; }
print("afterwards:", sum(2000));
