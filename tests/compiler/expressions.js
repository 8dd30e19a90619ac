// Expression forms: an increment statement needs no old value in a function but is the
// completion value of a program; const locals never change; literals with holes and accessors;
// construction, eval, in, instanceof, delete, void, comma and the conditional.
var n = 0;
n++;
function f(o, p) {
    var x = 0;
    const c = 1;
    x++;
    c = 2;
    c++;
    var a = [1, , 3, , ];
    var l = { v: 1, get g() { return 1; }, set g(v) {} };
    var y = new o(1, 2);
    eval("x");
    x = p in o;
    x = o instanceof p;
    x = delete o.q;
    x = delete o[p];
    x = delete x;
    x = void o;
    x = (o, p);
    x = o ? p : 3;
    x = /ab+c/g;
    return x;
}
