// A capital sigma lowers to the final form at the end of a word: after a cased letter (through
// case-ignorable characters such as "." and soft hyphens), with no cased letter after it.
var cases = ["\u03A3", "A\u03A3", "A\u03A3B", "A.\u03A3", "A\u03A3.", "\uD835\uDCA2\u03A3", "\u03A3A", "A\u03A3\u00AD", "\u0391\u03A3 \u0391\u03A3\u0391", "\u039F\u0394\u039F\u03A3"];
for (var i = 0; i < cases.length; ++i)
    print(escape(cases[i]) + " -> " + escape(cases[i].toLowerCase()));
print(escape("\u03C2".toUpperCase()), escape("ab\u03A3".toUpperCase()));
