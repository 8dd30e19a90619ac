// Closures and higher-order array functions.
runBenchmark(function () {
    function makeCounter(step) {
        var value = 0;
        return function () {
            value += step;
            return value;
        };
    }
    var data = [];
    for (var i = 0; i < 2000; i++)
        data.push((i * 7919) % 1000);
    var total = 0;
    for (var round = 0; round < 1200; round++) {
        var counter = makeCounter(round % 5 + 1);
        var mapped = data.map(function (x) { return x * 2 + counter(); });
        var filtered = mapped.filter(function (x) { return x % 3 !== 0; });
        total += filtered.reduce(function (sum, x) { return (sum + x) % 1000003; }, 0);
        filtered.forEach(function (x) { if (x > 1990) total++; });
        if (filtered.some(function (x) { return x < 0; }))
            total = -1;
        total += filtered.indexOf(filtered[filtered.length >> 1]);
    }
    return total;
});
