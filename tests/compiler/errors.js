// Errors the generator finds compile into code that throws when reached.
f() = 2;
f()++;
--f();
for (f() in {}) ;
function body() {
    var r = /a(/;
    var s = /a/x;
    var t = /ok/gi;
}
