// The Date constructor and its functions, the shape of Date.prototype, and the receiver checks
// (TZ=UTC).
function describe(o, p) {
    var d = Object.getOwnPropertyDescriptor(o, p);
    if (!d) return p + ": none";
    var v = typeof d.value == "function" ? "function/" + d.value.length : "" + d.value;
    return p + ": " + (d.writable ? "W" : "-") + (d.enumerable ? "E" : "-") + (d.configurable ? "C" : "-") + " " + v;
}
function thrown(f) { try { f(); return "no exception"; } catch (e) { return e.name + ": " + e.message; } }

print(describe(this, "Date"));
print(describe(Date, "length"), "|", describe(Date, "parse"), "|", describe(Date, "UTC"), "|", describe(Date, "now"));
print(describe(Date, "prototype"), "|", describe(Date.prototype, "constructor"), "|", describe(Date.prototype, "getTime"));
print(Date.name, Date.prototype.constructor === Date, Object.getPrototypeOf(Date.prototype) === Object.prototype);
print(Object.prototype.toString.call(Date.prototype), Object.prototype.toString.call(new Date(0)), Object.prototype.toString.call(Date));
print(Date.prototype.getTime(), String(Date.prototype), Date.prototype.valueOf !== Date.prototype.getTime);
print(Object.getOwnPropertyNames(Date.prototype).length, Object.keys(Date.prototype).length);
var lengths = "";
var methods = ["setMilliseconds", "setSeconds", "setMinutes", "setHours", "setDate", "setMonth", "setFullYear", "setUTCHours", "setYear", "setTime", "toJSON"];
for (var i = 0; i < methods.length; ++i)
    lengths += methods[i] + "/" + Date.prototype[methods[i]].length + " ";
print(lengths);

// Called as a function: a string, whatever the arguments.
print(typeof Date(), typeof Date(0), Date(2000, 1).length > 20, /^\w{3} \w{3} \d\d \d{4} \d\d:\d\d:\d\d GMT[+-]\d{4}/.test(Date()));
var now = Date.now();
print(typeof now, now === Math.floor(now), Math.abs(new Date().getTime() - now) < 60000);

// One argument: a date's time value, parsed text, or a number, clipped to the time range.
var cases = [0, -1, 8.64e15, -8.64e15, 8.64e15 + 1, -8.64e15 - 1, 1.9, -1.9, NaN, Infinity, "0", true, null, undefined];
var line = "";
for (var i = 0; i < cases.length; ++i)
    line += new Date(cases[i]).getTime() + " ";
print(line);
print(new Date(new Date(42)).getTime(), new Date({ valueOf: function() { return 7; } }).getTime());

// Several arguments: local components, whole numbers of any size, two-digit years in the 1900s.
print(new Date(99, 0).getFullYear(), new Date(100, 0).getFullYear(), new Date(0, 0).getFullYear(), new Date(-1, 0).getFullYear());
print(new Date(2000, 0).getTime(), new Date(2000, 0, 1, 0, 0, 0, 0).getTime(), new Date(2000.9, 0.9, 1.9, 1.9).getTime());
print(new Date(2000, 0, 1, 0, 0, 0, 0.5).getTime(), new Date(2000, 0, 1, 0, 0, 0, 1.5).getMilliseconds());
print(new Date(2000, 0, 1, 0, 0, 0, NaN).getTime(), new Date(2000, NaN).getTime(), new Date(2000, 0, undefined).getTime(), new Date(2000, 0, 1, 0, 0, 0, 0, NaN).getTime());
print(new Date(2000, 12, 1).getTime() === new Date(2001, 0, 1).getTime(), new Date(2000, -1, 1).getTime() === new Date(1999, 11, 1).getTime());
print(new Date(2000, 0, 0).getDate(), new Date(2000, 1, 30).getMonth(), new Date(2000, 0, 1, 48).getDate(), new Date(2000, 0, 1, 0, -1).getFullYear());
print(new Date(275760, 8, 13).getTime(), new Date(275760, 8, 13, 0, 0, 0, 1).getTime(), new Date(-271821, 3, 20).getTime(), new Date(-271821, 3, 19, 23, 59, 59, 999).getTime());

// Every argument is converted once, in order.
var order = [];
function traced(name, value) { return { valueOf: function() { order.push(name); return value; } }; }
new Date(traced("y", 2000), traced("m", 0), traced("d", 1));
print(order.join(","));
order = [];
print(Date.UTC(traced("y", 2000), traced("m", 1)), order.join(","));
order = [];
print(thrown(function() { new Date(traced("y", 2000), { valueOf: function() { throw new RangeError("stop"); } }, traced("d", 1)); }), order.join(","));

// Date.UTC: the same conversions in UTC, with any number of arguments.
print(Date.UTC(), Date.UTC(2000), Date.UTC(2000, 0), Date.UTC(99, 11, 31, 23, 59, 59, 999), Date.UTC(2000, 0, 1, 0, 0, 0, 0.7));
print(Date.UTC(2000, 0, 1, NaN), Date.UTC(2000, 0, 1, 0, Infinity), Date.UTC(275760, 8, 13, 0, 0, 0, 1), Date.UTC(1970, 0, 1, 0, 0, 0, -1));

// Every prototype function except toJSON requires a date.
var names = ["toString", "toISOString", "toUTCString", "toDateString", "toTimeString", "toLocaleString", "toLocaleDateString",
             "toLocaleTimeString", "valueOf", "getTime", "getFullYear", "getUTCFullYear", "toGMTString", "getMonth", "getUTCMonth",
             "getDate", "getUTCDate", "getDay", "getUTCDay", "getHours", "getUTCHours", "getMinutes", "getUTCMinutes", "getSeconds",
             "getUTCSeconds", "getMilliseconds", "getUTCMilliseconds", "getTimezoneOffset", "setTime", "setMilliseconds",
             "setUTCMilliseconds", "setSeconds", "setUTCSeconds", "setMinutes", "setUTCMinutes", "setHours", "setUTCHours", "setDate",
             "setUTCDate", "setMonth", "setUTCMonth", "setFullYear", "setUTCFullYear", "setYear", "getYear"];
var receivers = [{}, 0, "Jan 1 1970", null, undefined, Object.create(Date.prototype)];
var bad = [];
for (var i = 0; i < names.length; ++i) {
    for (var j = 0; j < receivers.length; ++j) {
        var result = thrown(function() { Date.prototype[names[i]].call(receivers[j], 0); });
        if (result !== "TypeError: Type error")
            bad.push(names[i] + " on " + j + ": " + result);
    }
}
print(names.length, "functions checked", bad.length ? bad.join("; ") : "all throw TypeError");

// toJSON is generic: it calls this.toISOString.
print(new Date(0).toJSON(), new Date(NaN).toJSON(), JSON.stringify({ when: new Date(86400000) }), JSON.stringify([new Date(NaN)]));
print(Date.prototype.toJSON.call({ toISOString: function() { return "mine"; } }), Date.prototype.toJSON.call({ toISOString: function() { return 5; } }));
print(thrown(function() { Date.prototype.toJSON.call({}); }));
print(thrown(function() { Date.prototype.toJSON.call({ toISOString: 1 }); }));
var isoResult = {};
print(Date.prototype.toJSON.call({ toISOString: function() { return isoResult; } }) === isoResult);
print(thrown(function() { Date.prototype.toJSON.call({ toISOString: function() { throw new EvalError("inner"); } }); }));
print(thrown(function() { Date.prototype.toJSON.call(null); }).split(":")[0], thrown(function() { Date.prototype.toJSON.call(5); }));
Number.prototype.toISOString = function() { return "number " + this; };
print(Date.prototype.toJSON.call(5));
// toJSON first takes the number of its this value: one that is not finite is null, and
// toISOString is not even looked up.
var lookups = [];
var infinite = { valueOf: function() { lookups.push("valueOf"); return -Infinity; } };
Object.defineProperty(infinite, "toISOString", { get: function() { lookups.push("toISOString"); return function() { return "text"; }; } });
var finite = { valueOf: function() { lookups.push("valueOf"); return 1; }, get toISOString() { lookups.push("toISOString"); return function() { return "text"; }; } };
print(Date.prototype.toJSON.call(infinite), Date.prototype.toJSON.call(finite), lookups.join(","));
print(thrown(function() { Date.prototype.toJSON.call({ valueOf: function() { throw new EvalError("first"); }, toISOString: function() { return 1; } }); }));
