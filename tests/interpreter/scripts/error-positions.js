// The errors the interpreter raises: their types, exact messages, and the lines they report.
function report(f) {
    try { f(); return "no error"; } catch (e) { return e.name + " [" + e.lineNumber + "] " + e.message; }
}
var o = { n: 1 };
print(report(function () {
    return o.missing();
}));
print(report(function () { return o.n(); }));
print(report(function () { return new Math.max(); }));
print(report(function () {
    var x;
    return x.y;
}));
print(report(function () { return null[0]; }));
print(report(function () { return 1 in o.n; }));
print(report(function () { return o instanceof o; }));
print(report(function () { return o instanceof o.n; }));
print(report(function () {

    return notDeclaredAnywhere;
}));
print(report(function () { notDeclared.prop = 1; }));
print(report(function () { return (1)(); }));
print(report(function () { return "text"(); }));
// Thrown values: objects get the line of the throw, once.
function thrower(value) {
    throw value;
}
print(report(function () { thrower({ message: "literal", name: "Custom" }); }));
print(report(function () { thrower(new Error("made elsewhere")); }));
var kept = new Error("first throw");
try { throw kept; } catch (e) { }
print(report(function () {
    throw kept;
}));
var primitive;
try { throw "text"; } catch (e) { primitive = typeof e + " " + e; }
print(primitive);
// Errors raised inside other code report the line of that code.
var getterObject = { get failing() {
    return undefined.value;
} };
print(report(function () { return getterObject.failing; }));
print(report(function () { return eval("1;\n2;\nundefinedInEval;"); }));
print(report(function () { return eval("(1"); }));
print(report(function () { return [1, 2].map(function (x) {
    return x.no.such;
}); }));
print(report(function () { return JSON.parse("{bad"); }));
print(report(function () { return Object.defineProperty(1, "x", {}); }));
print(report(function () { return new Array(-1); }));
print(report(function () { return (1).toFixed(100); }));
print(report(function () { return decodeURIComponent("%"); }));
print(report(function () { var r = /x/; return r.test.call(5); }));
