// Loops, labelled break and continue, and the three switch forms.
var out = [];
for (var i = 0; i < 3; i++) print("for", i);
var w = 3; while (w--) print("while", w);
var k = 0; do { print("do", k); } while (++k < 2);
outer: for (var a = 0; a < 3; a++) {
    for (var b = 0; b < 3; b++) {
        if (b == 1) continue outer;
        if (a == 2) break outer;
        print("pair", a, b);
    }
}
block: { print("in block"); break block; print("not reached"); }
function sw(v) {
    switch (v) {
    case 1: return "one";
    case 2:
    case 3: return "two or three";
    case -1: return "minus one";
    default: return "other";
    }
}
print(sw(1), sw(1.0), sw(3), sw(-1), sw("1"), sw(4), sw(1.5));
function sc(c) { switch (c) { case "a": return "A"; case "b": return "B"; default: return "?"; } }
print(sc("a"), sc("b"), sc("ab"), sc(97));
function st(s) { switch (s) { case "alpha": return 1; case "beta": return 2; } return 0; }
print(st("alpha"), st("beta"), st("gamma"));
function mixed(v) { var r = ""; switch (v) { case 0: r += "0"; case "x": r += "x"; break; default: r += "d"; } return r; }
print(mixed(0), mixed("x"), mixed(5));
var n = 0; for (;;) { if (++n > 4) break; } print(n);
print(true ? "yes" : "no", 0 || "fallback", 1 && "and", null && "never", !"", !!"s");
