// finally blocks run as subroutines on break, continue and return; a returned local is copied
// before the finally block can change it; break out of with pops the scope; continue with a
// label goes to the loop that carries the label.
function f(o) {
    var x = 1;
    for (var i = 0; i < 3; i++) {
        try { if (o) break; if (i) continue; } finally { x = 2; }
    }
    try { return x; } finally { x = 3; }
}
function g(o) {
    while (o) { with (o) { break; } }
    outer: for (;;) { for (;;) { continue outer; } }
    try { throw o; } catch (e) { o = e; }
}
