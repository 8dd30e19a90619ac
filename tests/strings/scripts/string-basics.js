// The String constructor, String objects and the String.prototype functions that take no pattern.
function attempt(f) { try { return String(f()); } catch (e) { return e.name + ": " + e.message; } }

print(String(), String(12), String(null), String(undefined), typeof String(1), typeof new String(1));
print(String.length, String.name, String.fromCharCode.length, String.prototype.length, String.prototype.constructor === String);
print(String.fromCharCode(), String.fromCharCode(72, 105), String.fromCharCode(65601), String.fromCharCode("0x41"));
var s = new String("ab");
print(s[1], s.length, delete s[1], delete s.length, delete s[5], s[1]);
s.length = 9; s[0] = "z"; s[7] = "q";
print(s.length, s[0], s[7], String(s), s.valueOf() === "ab");
print(Object.keys(s), Object.getOwnPropertyNames(new String("xy")));
print(attempt(function () { return String.prototype.toString.call({}); }));
print(attempt(function () { return String.prototype.valueOf.call(5); }));
print(String.prototype.toString.call(new String("w")), String.prototype.valueOf.call("v"));

print("abc".charAt(1), "abc".charAt(-1) === "", "abc".charAt(3) === "", "abc".charAt(1.9), "abc".charAt("2"), "abc".charAt());
print("abc".charCodeAt(0), "abc".charCodeAt(3), "abc".charCodeAt(-1), "abc".charCodeAt(NaN));
print("a".concat("b", 1, null), "".concat(), "x".concat(undefined), String.prototype.concat.call(7, 8));
print("banana".indexOf("an"), "banana".indexOf("an", 2), "banana".indexOf("an", 99), "banana".indexOf("", 99), "banana".indexOf("an", -5), "banana".indexOf());
print("banana".lastIndexOf("an"), "banana".lastIndexOf("an", 2), "banana".lastIndexOf("an", 0), "banana".lastIndexOf("an", NaN), "banana".lastIndexOf("b", -3), "banana".lastIndexOf(""));
// A missing argument compares with "undefined".
print("a".localeCompare("B"), "B".localeCompare("a"), "ab".localeCompare("a"), "a".localeCompare("ab"), "a".localeCompare("a"), "a".localeCompare());

print("abc".slice(1), "abc".slice(-2), "abc".slice(2, 1) === "", "abc".slice(0, -1), "abc".slice(-9, 9), "abc".slice(NaN));
print("abc".substring(2, 0), "abc".substring(-1, 2), "abc".substring(1), "abc".substring(NaN, 9), "abc".substring(1.7, 2.2));
print("abc".substr(-2), "abc".substr(1, 1), "abc".substr(3) === "", "abc".substr(-9, 2), "abc".substr(1, -1) === "", "abc".substr(0, 99));

print("MiXeD 123".toLowerCase(), "MiXeD 123".toUpperCase(), "".toUpperCase() === "", "straße".toUpperCase(), "ΑΒΓ".toLowerCase());
print("İ".toLowerCase().length, "ﬀ".toUpperCase(), "ǅ".toLowerCase(), "ÀÉ".toLocaleLowerCase(), "àé".toLocaleUpperCase());
print(String.prototype.toLowerCase.call(true), String.prototype.toUpperCase.call(4.5));

print("[" + "\u200b x \u00a0".trim() + "]", "[" + "\ufeffx".trim().length + "]", " \t\nx\r\u2028 ".trimLeft().length, "[" + " x ".trimRight() + "]");
print("[" + "   ".trim() + "]", "[" + "".trim() + "]", String.prototype.trim.call(12));

print("x".big(), "x".small(), "x".blink(), "x".bold(), "x".fixed(), "x".italics(), "x".strike(), "x".sub(), "x".sup());
print("x".fontsize(7), "x".fontsize(12), "x".fontsize("big"), "x".fontcolor("red"), "x".anchor('"'), "x".link("u?a=1&b"));
print("x".anchor(), "x".fontcolor());

// Functions work on any this value converted to a string.
print(String.prototype.charAt.call(12345, 2), String.prototype.slice.call(true, 1), String.prototype.indexOf.call(false, "s"));
print(String.prototype.toLowerCase.length, String.prototype.replace.length, String.prototype.split.length, String.prototype.fontsize.length);
var own = []; for (var k in String.prototype) own.push(k);
print(own.length, String.prototype.hasOwnProperty("trim"), String.prototype.propertyIsEnumerable("trim"));
