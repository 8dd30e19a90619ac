// A String object converts to text through its own toString and valueOf when a script replaced
// them, wherever text is needed.
var replaced = new String("abc");
replaced.toString = function () { return "over"; };
var keyed = {};
keyed[replaced] = 1;
print([String(replaced), "x".concat(replaced), [replaced].join(), JSON.stringify({ a: replaced }), Object.keys(keyed)].join(" | "));

var valued = new String("abc");
valued.valueOf = function () { return "val"; };
print([valued + "", String(valued), valued.length, valued.charAt(0)].join(" | "));

var plain = new String("plain");
print([plain + "!", String(plain), plain.charAt(1), JSON.stringify(plain)].join(" | "));
