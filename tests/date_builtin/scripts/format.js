// The texts of a date in every form, and the getters, from the earliest to the latest representable
// moment (TZ=UTC, where local time and UTC agree).
var forms = ["toString", "toDateString", "toTimeString", "toUTCString", "toGMTString", "toISOString",
             "toLocaleString", "toLocaleDateString", "toLocaleTimeString"];
var times = [
    0, -1, 1, 999, 1261735201042,     // the epoch and its neighbours, a date with milliseconds
    951782400000,                     // 29 February 2000
    -62167219200000,                  // 1 January of year 0
    -62198755200001,                  // the last millisecond of year -2
    -59011459200000,                  // 1 January 100
    -2208988800000,                   // 1 January 1900
    2147483647000, 2147483648000,     // either side of the 32-bit time_t limit
    4102444800000,                    // 1 January 2100
    253402300799999,                  // the last millisecond of year 9999
    253402300800000,                  // year 10000
    8.64e15, -8.64e15,                // the latest and earliest representable moments
];
for (var i = 0; i < times.length; ++i) {
    var d = new Date(times[i]);
    print("== " + times[i]);
    for (var j = 0; j < forms.length; ++j)
        print("  " + forms[j] + ": " + d[forms[j]]());
    print("  fields: " + [d.getFullYear(), d.getMonth(), d.getDate(), d.getDay(), d.getHours(), d.getMinutes(), d.getSeconds(),
                          d.getMilliseconds(), d.getYear(), d.getTimezoneOffset()].join(" "));
    print("  utc:    " + [d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate(), d.getUTCDay(), d.getUTCHours(), d.getUTCMinutes(),
                          d.getUTCSeconds(), d.getUTCMilliseconds()].join(" "));
}

// An invalid date through every getter and text.
var invalid = new Date(NaN);
var getters = ["getTime", "valueOf", "getFullYear", "getUTCFullYear", "getMonth", "getUTCMonth", "getDate", "getUTCDate", "getDay",
               "getUTCDay", "getHours", "getUTCHours", "getMinutes", "getUTCMinutes", "getSeconds", "getUTCSeconds",
               "getMilliseconds", "getUTCMilliseconds", "getTimezoneOffset", "getYear"];
var results = [];
for (var i = 0; i < getters.length; ++i)
    results.push(invalid[getters[i]]());
print("invalid getters: " + results.join(" "));
results = [];
// toISOString alone has no text for an invalid date: it throws the RangeError.
for (var j = 0; j < forms.length; ++j) {
    try {
        results.push(invalid[forms[j]]());
    } catch (e) {
        results.push(e.name);
    }
}
print("invalid texts: " + results.join(" | "));
print("invalid as text: " + invalid + " " + String(invalid) + " " + (invalid + 1) + " " + JSON.stringify(invalid));

// A date converts to its text when added, to its number otherwise.
var d = new Date(86400000);
print(d + 1, d - 1, d * 1, d < new Date(86400001), "" + d === d.toString(), [d].join() === d.toString());
// Dates of one time value share their breakdown, yet each follows its own later changes.
var a = new Date(5000), b = new Date(5000);
print(a.getSeconds(), b.getSeconds(), a.setSeconds(7), a.getSeconds(), b.getSeconds(), b.toISOString());
