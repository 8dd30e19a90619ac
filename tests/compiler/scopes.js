// Leaving nested with and finally scopes: scopes are popped up to each finally block, the
// finally block runs as a subroutine, and the remaining scopes are popped on the way out.
function f(o, p, x) {
    for (;;) { with (o) { try { with (p) { break; } } finally { x = 1; } } }
    try { with (o) { return p; } } finally { x = 2; }
}
