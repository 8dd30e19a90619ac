// Date construction, field access and formatting (UTC fields only, so the checksum does not depend on the time zone).
runBenchmark(function () {
    var total = 0;
    var base = Date.UTC(2001, 0, 1);
    for (var i = 0; i < 400000; i++) {
        var d = new Date(base + i * 3600000 * 7);
        total += d.getUTCFullYear() + d.getUTCMonth() + d.getUTCDate() + d.getUTCHours() + d.getUTCDay();
        if (i % 10 === 0)
            total += d.toISOString().length;
        total %= 1000000007;
    }
    return total;
});
