// The setters (TZ=UTC): out-of-range components carry over, missing and non-finite ones make the
// date invalid, results beyond the time range are NaN, and an invalid date stays invalid except
// for setFullYear, setUTCFullYear, setYear and setTime.
function at(t) { return new Date(t); }
var base = Date.UTC(2001, 1, 3, 4, 5, 6, 7); // Sat, 03 Feb 2001 04:05:06.007

var cases = [
    ["setMilliseconds", [1500]], ["setMilliseconds", [-1]], ["setMilliseconds", [0.9]], ["setMilliseconds", []],
    ["setMilliseconds", [Infinity]], ["setMilliseconds", [NaN]],
    ["setSeconds", [61]], ["setSeconds", [-1, 500]], ["setSeconds", [3, NaN]], ["setSeconds", ["30"]],
    ["setMinutes", [120]], ["setMinutes", [1, 2, 3]], ["setMinutes", [1, 2, 3, 4]], ["setMinutes", [undefined]],
    ["setHours", [24]], ["setHours", [-1]], ["setHours", [1, 2, 3, 4]], ["setHours", []], ["setHours", [1, -Infinity]],
    ["setHours", [4294967297]], ["setHours", [2147483648]],
    ["setDate", [0]], ["setDate", [29]], ["setDate", [-365]], ["setDate", [1e6]], ["setDate", []], ["setDate", [NaN]],
    ["setMonth", [12]], ["setMonth", [-1]], ["setMonth", [1, 29]], ["setMonth", [0, 31, 99]], ["setMonth", []], ["setMonth", [1, NaN]],
    ["setFullYear", [2004, 1, 29]], ["setFullYear", [2005]], ["setFullYear", [99]], ["setFullYear", [-1]], ["setFullYear", [300000]],
    ["setFullYear", [275760, 8, 13]], ["setFullYear", [275760, 8, 14]], ["setFullYear", []], ["setFullYear", [2000, Infinity]],
    ["setYear", [99]], ["setYear", [100]], ["setYear", [0]], ["setYear", [-1]], ["setYear", [2000]], ["setYear", []], ["setYear", [NaN]],
    ["setTime", [5]], ["setTime", ["12"]], ["setTime", [8.64e15 + 1]], ["setTime", [-0.5]], ["setTime", []],
    ["setUTCMilliseconds", [1000]], ["setUTCSeconds", [59, 999]], ["setUTCMinutes", [-60]], ["setUTCHours", [23, 59, 59, 999]],
    ["setUTCDate", [31]], ["setUTCMonth", [1, 31]], ["setUTCFullYear", [2000, 11, 31]], ["setUTCHours", []],
];
for (var i = 0; i < cases.length; ++i) {
    var d = at(base);
    var returned = d[cases[i][0]].apply(d, cases[i][1]);
    var stored = d.getTime();
    print(cases[i][0] + "(" + cases[i][1].join(", ") + ") -> " + (returned === stored || returned !== returned && stored !== stored ? "" : "MISMATCH " + returned + " ") +
          (stored === stored ? d.toISOString() : "NaN"));
}

// From an invalid date: only the year setters and setTime make a valid date; the year setters start
// from 1 January 1970, 00:00.
var fromInvalid = [
    ["setMilliseconds", [1]], ["setSeconds", [1]], ["setMinutes", [1]], ["setHours", [1]], ["setDate", [1]], ["setMonth", [1]],
    ["setUTCMilliseconds", [1]], ["setUTCSeconds", [1]], ["setUTCMinutes", [1]], ["setUTCHours", [1]], ["setUTCDate", [1]],
    ["setUTCMonth", [1]], ["setFullYear", [2000]], ["setFullYear", [2000, 5, 6]], ["setUTCFullYear", [2000, 1]], ["setYear", [75]],
    ["setTime", [0]],
];
for (var i = 0; i < fromInvalid.length; ++i) {
    var d = at(NaN);
    var returned = d[fromInvalid[i][0]].apply(d, fromInvalid[i][1]);
    print("invalid." + fromInvalid[i][0] + "(" + fromInvalid[i][1].join(", ") + ") -> " + returned + " " + (d.getTime() === d.getTime() ? d.toISOString() : "NaN"));
}

// Month and year overflow through the local date.
var d = at(Date.UTC(2000, 0, 31));
d.setMonth(1);
print("31 Jan + setMonth(1): " + d.toISOString());
d = at(Date.UTC(2000, 1, 29));
d.setFullYear(2001);
print("29 Feb 2000 + setFullYear(2001): " + d.toISOString());
d = at(Date.UTC(2000, 0, 1));
d.setMonth(-25);
print("setMonth(-25) in 2000: " + d.toISOString());
d.setMonth(2147483647);
print("then setMonth(2^31 - 1): " + d.getTime());
d = at(0);
print("latest moment: " + d.setUTCFullYear(275760, 8, 13) + " " + d.setUTCMilliseconds(1) + " " + at(-8.64e15).setUTCMilliseconds(-1));
d = at(Date.UTC(1999, 11, 31, 23, 59, 59, 999));
d.setMilliseconds(1000);
print("one millisecond past 1999: " + d.toISOString());

// Arguments are converted in order, each once, also after one that is not finite; an exception
// stops the setter and leaves the date as it was.
var order = [];
function traced(name, value) { return { valueOf: function() { order.push(name); return value; } }; }
d = at(base);
d.setHours(traced("h", 1), traced("m", NaN), traced("s", 3), traced("ms", 4));
print(order.join(","), d.getTime());
d = at(base);
try {
    d.setMinutes(traced("m", 1), { valueOf: function() { throw new Error("no"); } });
} catch (e) {
    print("threw " + e.message + ", date still " + d.toISOString());
}
// An invalid date stays invalid, yet every argument is still converted.
order = [];
print(at(NaN).setMinutes(traced("m", 1), traced("s", 2), traced("ms", 3)), at(NaN).setUTCDate(traced("d", 1)), order.join(","));
