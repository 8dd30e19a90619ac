// f.apply(x, arguments) spreads the local "arguments" register, which holds what was assigned
// to arguments; left empty it means the frame's own arguments, so nothing is allocated.
function reassigned(a, b) { arguments = [7]; return f.apply(this, arguments); }
function untouched(a) { return f.apply(this, arguments); }
function arrayLiteral(a) { return f.apply(this, [a, 2]); }
function other(a) { return f.apply(this, a); }
function callMethod(o) { return o.f.call(o, 1); }
