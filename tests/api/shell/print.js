// print joins its arguments with blanks; declarations persist across statements.
var parts = ["a", 1, true, null, undefined];
print.apply(null, parts);
print();
function twice(x) { return x * 2; }
print("twice", twice(21));
