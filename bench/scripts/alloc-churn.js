// Object allocation churn: many short-lived objects and arrays keep the collector busy.
runBenchmark(function () {
    var keep = [];
    var total = 0;
    for (var i = 0; i < 1800000; i++) {
        var o = { id: i, tags: [i & 7, i & 15], next: null };
        if (i % 100 === 0) {
            keep.push(o);
            if (keep.length > 500)
                keep.shift();
        }
        total = (total + o.tags[0] + o.tags[1] + o.id % 13) % 1000000007;
    }
    return total + keep.length;
});
