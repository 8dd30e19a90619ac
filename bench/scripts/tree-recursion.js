// Recursion and calls: build and walk binary trees, plus a recursive Fibonacci.
runBenchmark(function () {
    function Node(left, right) {
        this.left = left;
        this.right = right;
    }
    function build(depth) {
        return depth === 0 ? new Node(null, null) : new Node(build(depth - 1), build(depth - 1));
    }
    function check(node) {
        return node.left === null ? 1 : 1 + check(node.left) + check(node.right);
    }
    function fib(n) {
        return n < 2 ? n : fib(n - 1) + fib(n - 2);
    }
    var total = 0;
    for (var i = 0; i < 40; i++)
        total += check(build(14));
    return total + fib(25);
});
