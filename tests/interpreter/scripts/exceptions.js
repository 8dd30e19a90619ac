// Throwing, catching, finally through every exit, the interpreter's messages and positions.
try { throw "plain"; } catch (e) { print("caught", e); }
try { throw 5; } catch (e) { print(typeof e, e); }
function thrower() { throw { kind: "object" }; }
try { thrower(); } catch (e) {
    print(e.kind, e.lineNumber, typeof e.sourceId, e.fileName.length > 0, e.expressionBeginOffset < e.expressionEndOffset);
    print(delete e.lineNumber, e.lineNumber);
}
function ret() { try { return "from try"; } finally { print("finally after return"); } }
print(ret());
function override() { try { return 1; } finally { return 2; } }
print(override());
for (var i = 0; i < 3; i++) {
    try { if (i == 0) continue; if (i == 2) break; print("body", i); } finally { print("finally", i); }
}
function nested() {
    try {
        try { throw "inner"; } finally { print("inner finally"); }
    } catch (e) { print("outer caught", e); }
}
nested();
function rethrow() { try { throw "first"; } catch (e) { throw e + " again"; } }
try { rethrow(); } catch (e) { print(e); }
var n = 5;
try { n(); } catch (e) { print(e.name, e.message, e.lineNumber); }
try { new 5; } catch (e) { print(e.message); }
try { "k" in 5; } catch (e) { print(e.message); }
try { ({}) instanceof 5; } catch (e) { print(e.message); }
var u;
try { u.prop; } catch (e) { print(e.message); }
var nl = null;
try { nl.prop; } catch (e) { print(e.message); }
try { new u; } catch (e) { print(e.message); }
try { missing; } catch (e) { print(e.name, e.message, e.lineNumber); }
try { missing = 1; print("assignment creates a global", missing); } catch (e) { print("unexpected"); }
function withScope() {
    var o = { v: 1 };
    try { with (o) { throw v; } } catch (e) { return e + (typeof v); }
}
print(withScope());
var caught = "no";
try { try { throw 1; } finally { caught = "finally ran"; } } catch (e) { }
print(caught);
// A function called by the name of a catch variable, or by its own name inside a named function
// expression, gets the global object as this, not the one-name scope object that holds the name.
var theGlobal = this;
try { throw function () { return this; }; } catch (thrownFunction) { print("catch variable's this is global:", thrownFunction() === theGlobal); }
var selfCalling = function named(again) { return again ? this : named(true); };
print("own name's this is global:", selfCalling() === theGlobal);
