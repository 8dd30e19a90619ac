// Conditional jumps fuse with the comparison, negation or null test that produced their
// condition: only when that value went to an otherwise unused temporary, and only in the
// directions the fused instructions exist for.
function fused(a, b, i, n, x) {
    if (a < b) a = 1;
    if (a <= b) a = 2;
    while (i < n) i++;
    do { i--; } while (i <= n);
    if (!x) x = 3;
    if (x == null) x = 4;
    if (x != null) x = 5;
    for (;;) { if (x === null) break; }
}
function notFused(a, b, c) {
    var lt = a < b;
    if (lt) a = 1;
    while (a > b && c) a--;
    if (a && !b) c = 1;
    do { a++; } while (!(a < b));
    do { a++; } while (a == null);
    if (c ? a < b : c) b = 1;
}
