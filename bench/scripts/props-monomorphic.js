// Property access on objects that all share one shape.
runBenchmark(function () {
    function Point(x, y) {
        this.x = x;
        this.y = y;
    }
    var points = [];
    for (var i = 0; i < 1000; i++)
        points.push(new Point(i, i * 2));
    var sum = 0;
    for (var round = 0; round < 4000; round++) {
        for (var j = 0; j < points.length; j++) {
            var p = points[j];
            p.x = p.y - p.x + 1;
            sum = (sum + p.x + p.y) % 1000000007;
        }
    }
    return sum;
});
