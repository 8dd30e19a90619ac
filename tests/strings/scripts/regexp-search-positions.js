// Searches over subjects long enough for start positions to be skipped: global lastIndex, the string
// functions, and captures that an earlier failed attempt wrote.
var pad = "xxxxxxxxxxxxxxxxxxxxxxxx";
var text = pad + "ab a Ab " + pad + "aB";

var g = /a(b)?/gi, m;
while ((m = g.exec(text)))
    print(m.index, m[0], m[1] === undefined ? "unset" : m[1], g.lastIndex);
print(g.lastIndex);
g.lastIndex = text.length - 1;
print(g.test(text), g.lastIndex, g.test(text), g.lastIndex);

print(text.replace(/(x)?a(b)/gi, "<$1|$2>"));
print(text.match(/[ab]b/gi).join(), text.search(/A\w/), text.split(/\s+a\s*/i).join("/"));
print((pad + "z").replace(/(x)(?=y)|z/, "[$1]"), (pad + "q").replace(/(?:(x)|(q))+$/, "$1,$2"));
print((pad + "\nline").match(/^l\w+/m), (pad + "\nline").match(/^l\w+/), pad.match(/[^\s\S]/g));
print(/(?=\d)\w+/.exec(pad + "42z")[0], /(?!x)\w+/.exec(pad + "y1")[0], /\u00e9t\u00e9/i.exec(pad + "\u00c9T\u00c9").index);
print(JSON.stringify((pad + " a  b ").replace(/^\s*(\S*(\s+\S+)*)\s*$/, "$1")), /[\w.]+@\w+/.exec(pad + " me@here")[0]);
