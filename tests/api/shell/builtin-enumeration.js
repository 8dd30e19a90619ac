// Built-in properties are not enumerable, including the methods the embedding layer adds to every
// function (connect, disconnect) and the shell's helpers: a for-in over a built-in lists nothing.
var subjects = [["Number", Number], ["Object", Object], ["a function", function () {}],
                ["Function.prototype", Function.prototype], ["Math", Math], ["JSON", JSON],
                ["print", print]];
for (var i = 0; i < subjects.length; ++i) {
    var names = [];
    for (var name in subjects[i][1])
        names.push(name);
    print(subjects[i][0] + ": [" + names.join(", ") + "]");
}
print("connect is a method of every function: " + (typeof Number.connect === "function" && typeof print.disconnect === "function"));
