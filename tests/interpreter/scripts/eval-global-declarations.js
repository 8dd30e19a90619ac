// Eval code that declares on the global object checks every name first: a refused name throws a
// TypeError and leaves none of the others declared; a configurable property becomes an ordinary
// declared function, a fixed writable one only takes the new value.
var globalEval = eval;
function attempt(text) { try { globalEval(text); return "declared"; } catch (e) { return e.name + ": " + e.message; } }
function describe(name) { var d = Object.getOwnPropertyDescriptor(this, name); return d ? [typeof d.value, d.writable, d.enumerable, d.configurable].join(" ") : "absent"; }
print(attempt("function NaN() {}"), typeof NaN);
print(attempt("function fresh() {} var freshVar; function undefined() {}"), typeof fresh, describe("freshVar"));
Object.defineProperty(this, "hidden", { value: 1, writable: false, enumerable: false, configurable: true });
print(attempt("function hidden() { return 'function'; }"), describe("hidden"), hidden());
var programVar = 1;
print(attempt("function programVar() { return 'replaced'; }"), describe("programVar"), programVar());
Object.defineProperty(this, "fixedAccessor", { get: function () { return 1; }, configurable: false });
print(attempt("function fixedAccessor() {}"), typeof fixedAccessor);
(function () { try { eval("function NaN() { return 'local'; }"); print(NaN()); } catch (e) { print(e); } })();
Object.preventExtensions(this);
print(attempt("var lateVar"), attempt("function lateFunction() {}"), attempt("var programVar"), describe("lateVar"));
