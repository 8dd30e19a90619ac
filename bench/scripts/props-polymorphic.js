// Property access at sites that see several shapes.
runBenchmark(function () {
    var shapes = [];
    for (var i = 0; i < 1000; i++) {
        var o;
        switch (i % 4) {
        case 0: o = { a: i, b: 1 }; break;
        case 1: o = { b: 2, a: i }; break;
        case 2: o = { c: 0, a: i, b: 3 }; break;
        default: o = { d: 0, e: 0, b: 4, a: i }; break;
        }
        shapes.push(o);
    }
    var sum = 0;
    for (var round = 0; round < 5000; round++) {
        for (var j = 0; j < shapes.length; j++) {
            var s = shapes[j];
            s.a = (s.a + s.b) % 10007;
            sum = (sum + s.a) % 1000000007;
        }
    }
    return sum;
});
