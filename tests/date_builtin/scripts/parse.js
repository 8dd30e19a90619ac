// Date.parse over every accepted shape and the rejected ones (run with TZ=UTC, so text without a
// zone is read as UTC as well).
var accepted = [
    ["Thu, 01 Jan 1970 00:00:00 GMT", 0],
    ["Thu, 01 Jan 1970 00:00:00 GMT+0100", -3600000],
    ["Thu, 01 Jan 1970 00:00:00 GMT-0130", 5400000],
    ["Thu, 01 Jan 1970 00:00:00 GMT+01:30", -5400000],
    // Without a colon the digits are hours and minutes, so "+01" is one minute.
    ["Thu, 01 Jan 1970 00:00:00 +01", -60000],
    ["Thu, 01 Jan 1970 00:00:00 -1", 60000],
    ["1 Jan 70 00:00 UTC", 0],
    ["Jan 1 00:00:00 GMT 1970", 0],
    ["January 1 00:00:00 1970", 0],
    ["(note) Jan 1 1970 00:00 GMT", 0],
    ["Jan (nested (comment)) 1 1970 00:00 GMT", 0],
    ["Jan 1 1970 00:00 GMT (unclosed comment", 0],
    ["Jan 1 1970 12:00 AM GMT", 0],
    ["Jan 1 1970 12:00 PM GMT", 43200000],
    ["Jan 1 1970 1:00 pm GMT", 46800000],
    ["Jan 1 1970 00:00 EST", 18000000],
    ["Jan 1 1970 00:00 edt", 14400000],
    ["Jan 1 1970 00:00 PDT", 25200000],
    ["Jan 1 1970 00:00 UT", 0],
    ["1970/01/01 00:00 GMT", 0],
    ["1970/1/2", 86400000],
    ["1/2/1970", 86400000],
    ["12/25/2009", 1261699200000],
    ["2009/12/25 10:00", 1261735200000],
    ["Dec 25, 2009 10:00 PM EST", 1261796400000],
    ["Dec 25 2009 10:00 +0100", 1261731600000],
    ["Tue, 09 Nov 1999 23:12:40 GMT", 942189160000],
    ["09-Nov-99 23:12:40 GMT", 942189160000],
    ["Wednesday January 09 1999 23:12:40 GMT", 915923560000],
    ["January 09 23:12:40 GMT 1999", 915923560000],
    ["January29 2000", 949104000000],
    ["29 February 2000", 951782400000],
    ["Feb 29 2001", 983404800000],
    ["  \t Jan 1 1970  ", 0],
    ["Jan 1 1970 23:59:59", 86399000],
    ["1/1/49", 2493072000000],
    ["1/1/50", -631152000000],
    ["1/1/99", 915148800000],
    ["1/1/100", -59011459200000],
    ["Jan 1 -1 00:00 GMT", -62198755200000],
    // The form toISOString writes; without a zone it is UTC.
    ["2009-12-25T10:00:00Z", 1261735200000],
    ["2009-12-25", 1261699200000],
    ["2009-12-25T11:30:00.250+01:30", 1261735200250],
    ["+002009-12", 1259625600000],
    ["-000001-01-01T00:00:00Z", -62198755200000],
];
for (var i = 0; i < accepted.length; ++i) {
    var result = Date.parse(accepted[i][0]);
    print((result === accepted[i][1] ? "ok   " : "FAIL ") + JSON.stringify(accepted[i][0]) + " -> " + result);
}

var rejected = [
    "",
    "   ",
    "2009-13-25",
    "2009-02-29",
    "2009-12-25T24:01",
    "Jan 32 1970",
    "13/01/1970",
    "1/32/1970",
    "Foo 1 1970",
    "Jan 1 1970 24:00",
    "Jan 1 1970 10:60",
    "Jan 1 1970 10:00:60",
    "Jan 1 1970 13:00 PM GMT",
    "Jan 1 1970 13:00 AM GMT",
    "Jan 1 1970 00:00 GMT+10000",
    "Jan 1 1970 00:00 XYZ",
    "Jan 1 1970 garbage",
    "Jan 2147483647 1970",
    "Jan 1 2147483647",
    "Jan 1 -2147483648",
    "1970/13/01",
    "1970/",
    "12/",
    "Jan",
    "Jan 1 1970 10:",
    "\u00e9 1 1970",
    "Jan 1 1970 00:00 GMT-",
    "Jan 1 1970 00:00 GMT+01:",
];
for (var i = 0; i < rejected.length; ++i) {
    var result = Date.parse(rejected[i]);
    print((result !== result ? "ok   " : "FAIL ") + JSON.stringify(rejected[i]) + " -> " + result);
}

// The argument is converted with ToString; the one-entry cache answers a repeated text, NaN included.
print(Date.parse({ toString: function() { return "Jan 2 1970 GMT"; } }));
print(Date.parse("nonsense"), Date.parse("nonsense"), Date.parse("Jan 1 1970 GMT"));
print(Date.parse(), Date.parse(null), Date.parse(86400000));
// new Date(text) parses the same way; a Date argument is taken by value, never parsed.
print(new Date("Jan 2 1970 00:00 GMT").getTime(), new Date(new Date(123)).getTime());
var parsedOnce = 0;
print(new Date({ valueOf: function() { ++parsedOnce; return 5; }, toString: function() { return "Jan 1 1999"; } }).getTime(), parsedOnce);
print(new Date({ toString: function() { return "Jan 2 1970 GMT"; }, valueOf: undefined }).getTime());
