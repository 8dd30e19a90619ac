// String building, slicing and searching.
runBenchmark(function () {
    var total = 0;
    for (var round = 0; round < 400; round++) {
        var parts = '';
        for (var i = 0; i < 3000; i++)
            parts += 'item' + i + ';';
        var pieces = parts.split(';');
        for (var j = 0; j < pieces.length; j += 7) {
            var piece = pieces[j];
            total += piece.length + piece.charCodeAt(piece.length >> 1 || 0) % 7;
            total += parts.indexOf(piece.substring(0, 3), j) > -1 ? 1 : 0;
        }
        total += parts.slice(100, 200).toUpperCase().length;
        total %= 1000000007;
    }
    return total;
});
