// The first script: run it with `make run`.
var greeting = "Hello";
function greet(name) {
    return greeting + ", " + name + "!";
}
print(greet("world"));
