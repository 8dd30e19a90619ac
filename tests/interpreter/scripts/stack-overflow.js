// Unbounded recursion ends with a catchable RangeError, and the engine keeps working afterwards.
function down(n) { return down(n + 1) + 1; }
try { down(0); } catch (e) { print(e.name, e.message); }
function count(n) { return n ? 1 + count(n - 1) : 0; }
print(count(1000));
try { down(0); } catch (e) { print("again", e.message); }
