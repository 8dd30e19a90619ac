function outer(a, arguments) {
    var inner = function named(b) { return b * a };
    return { get value() { return inner(1) }, set value(v) {} };
}
if (x) function declaredInBranch() {}
