// The left operand of a binary construct is copied to a temporary when the right operand
// could change it; constants are pooled by value, except infinities.
var g = 1;
g + (g = 2);
g + 1;
function local(a, b) {
    a + (a = 2);
    a + b;
    a + f();
    a[b] = b++;
    a += (b = 3);
    x = "a" + b + a;
    a += "a" + b;
    return a > b;
}
function constants() {
    var c = 1.5 + 0, d = 1.5 * 1, e = 1e400, h = 1e400;
    return [1.5, "s", "s", true, null];
}
