// "greetings.formal": importing it imports its parent "greetings" first, so the parent's object
// is there to hang this package's object on.
__setupPackage__(__extension__).hello = function (name) {
    return "Good day, " + name + ".";
};
