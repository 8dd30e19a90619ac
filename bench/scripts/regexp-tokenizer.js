// A tokenizer driven by regular expressions over generated source text.
runBenchmark(function () {
    var source = '';
    for (var i = 0; i < 400; i++)
        source += 'var x' + i + ' = (y' + i + ' + 3.25) * "str' + i + '"; // note ' + i + '\n';
    var token = /\s*(?:(\d+(?:\.\d+)?)|([A-Za-z_]\w*)|("[^"]*")|(\/\/[^\n]*)|(\S))/g;
    var counts = [0, 0, 0, 0, 0];
    for (var round = 0; round < 100; round++) {
        token.lastIndex = 0;
        var match;
        while ((match = token.exec(source)) !== null) {
            for (var k = 1; k <= 5; k++) {
                if (match[k]) {
                    counts[k - 1]++;
                    break;
                }
            }
            if (match[0].length === 0)
                break;
        }
    }
    var words = source.replace(/x(\d+)/g, 'X$1').match(/X\d+/g).length;
    return counts.join(',') + ',' + words;
});
