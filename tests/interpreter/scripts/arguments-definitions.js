// Defining the elements of an arguments object: new attributes keep the alias to the parameter,
// a read-only element or an accessor ends it, and the non-configurable rules hold.
function show(label, value) { print(label + ": " + value); }

function keepsAlias(a) {
    Object.defineProperty(arguments, "0", { enumerable: false, configurable: false });
    a = 2;
    var kept = arguments[0];
    arguments[0] = 3;
    return [kept, a, delete arguments[0], Object.keys(arguments).length].join();
}
show("non-configurable element", keepsAlias(1));

function readOnly(a) {
    Object.defineProperty(arguments, "0", { value: 9, writable: false });
    var defined = a;
    a = 5;
    arguments[0] = 7;
    return [defined, a, arguments[0]].join();
}
show("read-only element", readOnly(1));

function accessor(a) {
    Object.defineProperty(arguments, "0", { get: function () { return "got"; } });
    a = 5;
    return arguments[0] + " " + a;
}
show("accessor element", accessor(1));

function refused(a) {
    Object.defineProperty(arguments, "0", { configurable: false });
    try { Object.defineProperty(arguments, "0", { enumerable: false }); } catch (e) { return e.name; }
    return "accepted";
}
show("change after non-configurable", refused(1));

function lengthDefined() {
    Object.defineProperty(arguments, "length", { value: 5, enumerable: false });
    return arguments.length;
}
show("length defined", lengthDefined(1));
