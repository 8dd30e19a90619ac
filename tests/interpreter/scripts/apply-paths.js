// Function.prototype.apply compiled as a spread call (f.apply(t, x) with x not an array literal)
// and the built-in reached by name (f["apply"](t, x)) must pass the same this value and
// arguments. Each line prints one answer when both agree, both answers when they differ.
var tagged = { tag: "t" };
var global = this;
function show() {
    var s = this === global ? "global" : this.tag;
    for (var i = 0; i < arguments.length; i++)
        s += " " + (i in arguments ? String(arguments[i]) : "-");
    return s + " (" + arguments.length + ")";
}
function outcome(run) {
    try { return run(); } catch (e) { return e.name + ": " + e.message; }
}
function compare(label, spread, builtin) {
    var a = outcome(spread), b = outcome(builtin);
    print(label + ": " + (a === b ? a : "spread " + a + " | built-in " + b));
}
function spreadOf(t, x) { return show.apply(t, x); }
function builtinOf(t, x) { return show["apply"](t, x); }

// Values as the argument list.
function Sub() {}
Sub.prototype = [];
var matches = /(a)(b)?/.exec("a");
var holes = [1, , 3];
var getterLength = [];
getterLength.__defineGetter__("length", function () { return 2; });
var cases = [
    ["array", [1, 2, 3]],
    ["empty array", []],
    ["array with holes", holes],
    ["match array", matches],
    ["null", null],
    ["undefined", undefined],
    ["number", 5],
    ["string", "ab"],
    ["plain object with length", { length: 2, 0: "x", 1: "y" }],
    ["function", show],
    ["array longer than the register file", new Array(600000)]
];
for (var i = 0; i < cases.length; i++) {
    var value = cases[i][1];
    compare(cases[i][0], function () { return spreadOf(tagged, value); }, function () { return builtinOf(tagged, value); });
}
Object.prototype[1] = "inherited";
compare("hole filled from Object.prototype", function () { return spreadOf(tagged, holes); }, function () { return builtinOf(tagged, holes); });
delete Object.prototype[1];

// This values.
compare("null this", function () { return spreadOf(null, [1]); }, function () { return builtinOf(null, [1]); });
compare("primitive this", function () { return spreadOf(7, []); }, function () { return builtinOf(7, []); });
compare("host callee with null this", function () { var f = Object.prototype.toString; return f.apply(null, []); },
        function () { var f = Object.prototype.toString; return f["apply"](null, []); });

// The calling function's own arguments, before and after changes to them.
var edits = [
    ["untouched", ""],
    ["parameter assigned", "a = 'A';"],
    ["surplus argument and parameter assigned", "a = 'A'; b = 'B';"],
    ["index deleted", "delete arguments[0];"],
    ["length raised", "arguments.length = 4;"],
    ["length lowered", "arguments.length = 1;"],
    ["length deleted", "delete arguments.length;"],
    ["arguments reassigned", "arguments = [7, 8];"],
    ["arguments object made first", "var n = arguments.length; a = n;"]
];
for (var i = 0; i < edits.length; i++) {
    var spread = new Function("a", "b", edits[i][1] + " return show.apply(this, arguments);");
    var builtin = new Function("a", "b", edits[i][1] + " return show['apply'](this, arguments);");
    compare(edits[i][0] + ", 1 argument", function () { return spread.call(tagged, 1); }, function () { return builtin.call(tagged, 1); });
    compare(edits[i][0] + ", 3 arguments", function () { return spread.call(tagged, 1, 2, 3); }, function () { return builtin.call(tagged, 1, 2, 3); });
}

// Another function's arguments object.
function keep() { return arguments; }
var kept = keep("k1", "k2");
compare("arguments of a finished call", function () { return spreadOf(tagged, kept); }, function () { return builtinOf(tagged, kept); });

// Evaluation: every argument is evaluated, in order, before the call.
var order = [];
function note(x) { order.push(x); return x; }
show.apply(note(tagged), note([1]), note("ignored"));
print("evaluated: " + order.length);
