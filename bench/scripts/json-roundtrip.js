// JSON stringify and parse round trips over a nested document.
runBenchmark(function () {
    var doc = { name: 'catalogue', items: [] };
    for (var i = 0; i < 300; i++)
        doc.items.push({ id: i, title: 'Item "' + i + '"', price: i * 1.25, tags: ['a', 'b', String(i % 9)],
                         stock: { count: i % 17, warehouse: null, active: i % 2 === 0 } });
    var total = 0;
    for (var round = 0; round < 600; round++) {
        var text = JSON.stringify(doc);
        var back = JSON.parse(text);
        total = (total + text.length + back.items[round % 300].stock.count) % 1000000007;
        back.items[0].id = round;
        doc = back;
    }
    return total;
});
