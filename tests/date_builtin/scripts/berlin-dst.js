// Local time in a zone with daylight saving (TZ=Europe/Berlin: UTC+1, and UTC+2 from the last Sunday
// of March 01:00 UTC to the last Sunday of October 01:00 UTC).
function show(t) {
    var d = new Date(t);
    return d.toISOString() + " " + d.toString() + " offset " + d.getTimezoneOffset() + " local " +
           [d.getFullYear(), d.getMonth(), d.getDate(), d.getDay(), d.getHours(), d.getMinutes()].join(" ");
}

print("-- either side of the changes in 2009");
var moments = [Date.UTC(2009, 2, 29, 0, 59, 59, 999), Date.UTC(2009, 2, 29, 1), Date.UTC(2009, 9, 25, 0, 59, 59, 999), Date.UTC(2009, 9, 25, 1)];
for (var i = 0; i < moments.length; ++i)
    print(show(moments[i]));

print("-- local components: a skipped hour, a repeated hour, noon either side");
var local = [[2009, 2, 29, 1, 59], [2009, 2, 29, 2, 30], [2009, 2, 29, 3, 0], [2009, 9, 25, 1, 59], [2009, 9, 25, 2, 30], [2009, 9, 25, 3, 0],
             [2009, 0, 15, 12, 0], [2009, 6, 15, 12, 0]];
for (var i = 0; i < local.length; ++i) {
    var c = local[i];
    print(c.join("-") + " -> " + new Date(c[0], c[1], c[2], c[3], c[4]).toISOString());
}

print("-- scanning hour by hour and day by day finds each change where it is");
function scan(start, step, count) {
    var found = [];
    var last = new Date(start).getTimezoneOffset();
    for (var i = 1; i <= count; ++i) {
        var t = start + i * step;
        var offset = new Date(t).getTimezoneOffset();
        if (offset !== last)
            found.push(new Date(t).toISOString() + " " + last + "->" + offset);
        last = offset;
    }
    return found.join(", ");
}
print("hours of 2009: " + scan(Date.UTC(2009, 0, 1), 3600000, 365 * 24));
print("hours of 2009 backwards: " + scan(Date.UTC(2010, 0, 1), -3600000, 365 * 24));
print("days 2005-2012: " + scan(Date.UTC(2005, 0, 1, 12), 86400000, 8 * 365));

print("-- setters keep the local time of day across a change");
var d = new Date(2009, 2, 28, 12);
d.setDate(29);
print(show(d.getTime()));
d.setHours(2, 30);
print(show(d.getTime()));
d = new Date(2009, 9, 24, 12);
d.setMonth(9, 26);
print(show(d.getTime()));
d.setUTCHours(0);
print(show(d.getTime()));

print("-- years outside 2010...2037 borrow the rules of an equivalent year");
var years = [1900, 1970, 1999, 2038, 2100, 3000, -100];
for (var i = 0; i < years.length; ++i) {
    var winter = new Date(0), summer = new Date(0);
    winter.setUTCFullYear(years[i], 0, 15);
    summer.setUTCFullYear(years[i], 6, 15);
    print(years[i] + ": January " + winter.getTimezoneOffset() + ", July " + summer.getTimezoneOffset() + " " + summer.toString());
}
print(show(8.64e15));
print(show(-8.64e15));
print(new Date(2100, 6, 1).toISOString(), new Date(1900, 0, 1).toISOString());

print("-- text without a zone is local time");
print(Date.parse("Jan 1 2009 12:00"), Date.parse("Jul 1 2009 12:00"), Date.parse("Jul 1 2009 12:00 GMT"), Date.parse("3/29/2009 03:00"));
print(new Date("Jul 1 1970 00:00").toISOString(), new Date(2009, 6, 1).toUTCString());

print("-- locale texts");
d = new Date(2009, 6, 1, 14, 5, 9);
print(d.toLocaleString() + " | " + d.toLocaleDateString() + " | " + d.toLocaleTimeString());
d = new Date(2100, 6, 1, 14, 5, 9);
print(d.toLocaleString() + " | " + d.toLocaleDateString() + " | " + d.toLocaleTimeString());
d = new Date(1850, 0, 1);
print(d.toLocaleString() + " | " + d.toDateString() + " | " + d.toTimeString());
