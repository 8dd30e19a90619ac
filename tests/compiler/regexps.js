// A regular-expression literal is compiled with its code and kept by the code block as a
// constant; each evaluation makes a new object from it. An invalid literal in a function body,
// even one whose value is unused, compiles to a throw with the pattern compiler's reason.
var re = /a(b)?/gi;
function each() { return /x+/m; }
function invalid() { /?/; }
