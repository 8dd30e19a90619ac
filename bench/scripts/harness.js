// Prepended to every benchmark program by bench/compare. It gives every engine a `print`, and
// times the program's main function inside the script so start-up cost is measured separately.
var print = (typeof print === 'function') ? print : function (text) { console.log(text); };

function runBenchmark(main) {
    var start = new Date().getTime();
    var checksum = main();
    var elapsed = new Date().getTime() - start;
    print('checksum ' + checksum);
    print('time ' + elapsed);
}
