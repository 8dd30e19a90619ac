// Direct eval: values, JSON-like texts, the calling scope, declarations and syntax errors.
var a = 1;
print(eval("a + 1"), eval("5"), eval(), eval(5), typeof eval(null), eval("[1, 2]").length);
function local() { var v = 3; return eval("v * 2"); }
print(local());
function declares() { eval("var made = 'made'; function helper() { return 'helper'; }"); return made + " " + helper(); }
print(declares(), typeof made, typeof helper);
function inCatch() {
    try { throw 1; } catch (e) { eval("var fromCatch = e + 1; function fromCatchFn() { return 'visible'; }"); }
    return fromCatch + " " + fromCatchFn();
}
print(inCatch(), typeof fromCatch, typeof fromCatchFn);
eval("var globalFromEval = 'global'");
print(globalFromEval);
try { eval("1 +"); } catch (e) { print(e.name); }
var obj = { m: function () { return eval("this.tag"); }, tag: "method this" };
print(obj.m());
function assigns() { var x = 1; eval("x = 2"); return x; }
print(assigns());
