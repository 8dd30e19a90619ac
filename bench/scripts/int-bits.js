// Integer and bit manipulation: a xorshift generator, population counts and bit reversal.
runBenchmark(function () {
    var state = 2463534242;
    var total = 0;
    for (var i = 0; i < 600000; i++) {
        state ^= state << 13;
        state ^= state >>> 17;
        state ^= state << 5;
        var x = state >>> 0;
        var count = 0;
        while (x) {
            x &= x - 1;
            count++;
        }
        var reversed = 0, y = state & 0xffff;
        for (var b = 0; b < 16; b++) {
            reversed = (reversed << 1) | (y & 1);
            y >>= 1;
        }
        total = (total + count * 31 + reversed) % 1000000007;
    }
    return total;
});
