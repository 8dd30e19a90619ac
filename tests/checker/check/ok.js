// A complete program, with a semicolon left for the line break to supply.
function greet(name) {
    return "hello, " + name
}
print(greet("world"));
