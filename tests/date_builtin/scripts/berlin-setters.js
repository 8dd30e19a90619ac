// Setters and constructors in local time where local time is not UTC (TZ=Europe/Berlin).
print("-- an invalid date starts from 1 January 1970 in the zone of the setter");
var cases = [["setFullYear", [2000]], ["setUTCFullYear", [2000]], ["setFullYear", [2000, 6]], ["setUTCFullYear", [2000, 6]], ["setYear", [99]]];
for (var i = 0; i < cases.length; ++i) {
    var d = new Date(NaN);
    d[cases[i][0]].apply(d, cases[i][1]);
    print(cases[i][0] + "(" + cases[i][1].join(", ") + "): " + d.toISOString() + " " + d.toString());
}

print("-- local and UTC setters on the same moment");
var base = Date.UTC(2009, 2, 28, 23, 30); // 00:30 local on the day the clocks go forward
var pairs = [["setHours", "setUTCHours", [5]], ["setDate", "setUTCDate", [1]], ["setMonth", "setUTCMonth", [6]],
             ["setMinutes", "setUTCMinutes", [0]], ["setFullYear", "setUTCFullYear", [2010, 0, 1]]];
for (var i = 0; i < pairs.length; ++i) {
    var local = new Date(base), utc = new Date(base);
    local[pairs[i][0]].apply(local, pairs[i][2]);
    utc[pairs[i][1]].apply(utc, pairs[i][2]);
    print(pairs[i][0] + "(" + pairs[i][2].join(", ") + "): " + local.toISOString() + " / " + pairs[i][1] + ": " + utc.toISOString());
}

print("-- Date.UTC ignores the zone, the constructor does not");
print(Date.UTC(2009, 6, 1), new Date(2009, 6, 1).getTime(), Date.UTC(2009, 0, 1), new Date(2009, 0, 1).getTime());
print(new Date(2009, 6, 1).getUTCHours(), new Date(2009, 0, 1).getUTCHours(), new Date(2009, 6, 1).getUTCDate());
