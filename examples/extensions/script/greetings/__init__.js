// The "greetings" extension. Importing it runs this file with `__extension__` set to the
// package's name; `__setupPackage__` answers the object that stands for the package.
var greetings = __setupPackage__(__extension__);

greetings.hello = function (name) {
    return "Hello, " + name + "!";
};
