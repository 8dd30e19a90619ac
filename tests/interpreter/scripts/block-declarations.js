// A function declared in a block belongs to the enclosing function like a var; only a var or catch
// parameter of its name in the same block is refused. Bodies compiled on first call are read again
// on their own and must accept what the first reading did.
function sameNameInTheBody() {
    var x;
    var before = typeof x;
    function x() { return 7; }
    return before + " " + x();
}
print(sameNameInTheBody());

function blockFunction(flag) {
    { function inner() { return "inner"; } }
    var inner2 = 1;
    if (flag) { function late() { return "late"; } }
    return inner() + " " + inner2 + " " + typeof late;
}
print(blockFunction(true));

function refused(text) {
    try { eval(text); return "accepted"; } catch (e) { return e.name + ": " + e.message; }
}
print(refused("switch (1) { case 1: function f() {} default: var f; }"));
print(refused("try { } catch (e) { function e() {} }"));
print(refused("try { } catch (e) { var e = 2; }"));
print(refused("(function () { 'use strict'; with ({}) ; })"));
print(refused("while (false) function g() {}"));
