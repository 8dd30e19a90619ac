function outer(a, b) {
    function inner() { return a
    }
    var anonymous = function () { return typeof b; };
    var named = function name(x) { return x instanceof Object ? !x : ~x; };
    return inner() + anonymous() + named(/re[/]gi/, /=x/m) >>> 2
}
outer(1, 2).toString()["length"]
a = b
++c
