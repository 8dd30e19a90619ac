// typeof compared with one of the six type names becomes a single type test; any other text
// keeps op_type_of and the comparison. An undeclared name is read through its base, so that it
// yields undefined instead of throwing.
function t(x) {
    var r = typeof x == "string";
    r = typeof x === "function";
    r = typeof x == "strin";
    r = typeof undeclaredName == "undefined";
    r = "number" == typeof x;
    return r;
}
