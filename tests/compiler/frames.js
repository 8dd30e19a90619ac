// Frame numbering: parameters below the header, the later of two equal parameter names wins,
// a declared function hides a parameter of its name, names inside with are looked up
// dynamically and outside by register, and closures read their outer variables by depth.
function dup(a, a) { return a; }
function shadow(g) { function g() {} return g; }
function withScope(o) { var x; with (o) { x; } return x; }
function closure(a) { return function inner() { return a + inner; }; }
function usesThis() { return this; }
