// Errors the generator finds compile into code that throws when reached.
var r = /a(/;
var s = /a/x;
var t = /ok/gi;
f() = 2;
f()++;
--f();
for (f() in {}) ;
