// finally blocks on every way out of a try: normal end, break and continue (also labelled, across
// several levels), return (also overridden), throw (also replaced), and nested handlers.
var log = [];
function flush() { var s = log.join(" "); log = []; return s; }

outer: for (var i = 0; i < 2; i++) {
    for (var j = 0; j < 2; j++) {
        try {
            try { if (j == 1) continue outer; log.push("body" + i + j); }
            finally { log.push("inner" + i + j); }
        } finally { log.push("outer" + i + j); }
    }
}
print("labelled continue:", flush());
done: {
    try { try { break done; } finally { log.push("first"); } } finally { log.push("second"); }
    log.push("not reached");
}
print("labelled break out of a block:", flush());
function returns() {
    for (var k = 0; k < 3; k++) {
        try { if (k == 1) return "returned at " + k; } finally { log.push("finally" + k); }
    }
}
print(returns(), flush());
function overridden() { try { throw "lost"; } finally { return "finally wins"; } }
print(overridden());
function replaced() { try { throw "first"; } finally { throw "second"; } }
try { replaced(); } catch (e) { print("replaced by", e); }
function breakCancelsThrow() { while (true) { try { throw "dropped"; } finally { break; } } return "after loop"; }
print(breakCancelsThrow());
function returnValueKept() { var x = "before"; try { return x; } finally { x = "changed in finally"; } }
print(returnValueKept());
function catchAndFinally() {
    try { throw "e1"; } catch (e) { log.push("catch " + e); return "from catch"; } finally { log.push("finally"); }
}
print(catchAndFinally(), flush());
function throwInCatch() {
    try { try { throw "a"; } catch (e) { throw e + "b"; } finally { log.push("inner finally"); } }
    catch (e) { return e; }
}
print(throwInCatch(), flush());
function deepReturn() {
    try { try { try { return "deep"; } finally { log.push("1"); } } finally { log.push("2"); } } finally { log.push("3"); }
}
print(deepReturn(), flush());
var w = 0;
while (w < 3) { try { w++; if (w == 2) continue; log.push("w" + w); } finally { log.push("f" + w); } }
print("while:", flush());
var d = 0;
do { try { d++; } finally { if (d < 3) continue; } } while (false);
print("continue in do-while finally:", d);
// A switch inside a try, left by break, continue and return.
function inSwitch(v) {
    for (var n = 0; n < 1; n++) {
        try {
            switch (v) {
            case 1: break;
            case 2: continue;
            case 3: return "returned";
            default: throw "thrown";
            }
            log.push("after switch");
        } catch (e) { log.push("caught " + e); } finally { log.push("finally " + v); }
    }
    return flush();
}
print(inSwitch(1), "|", inSwitch(2), "|", inSwitch(3), "|", inSwitch(4));
// Catch scope: the variable is local to the catch block, a function made there keeps it.
var e = "outer e";
var keep;
try { throw "inner e"; } catch (e) { keep = function () { return e; }; }
print(e, keep());
// with inside try, left by an exception: the scope is gone afterwards.
var scopeObject = { inWith: "visible" };
try { with (scopeObject) { throw inWith; } } catch (x) { print(x, typeof inWith); }
