// The array functions on array-likes: the length is read before the callback is checked, an
// accessor with an index name on Object.prototype is found by index, and only arrays have the
// length limit.
function show(label, value) { print(label + ": " + value); }

var log = [];
var counted = { get length() { log.push("length"); return 0; } };
try { Array.prototype.forEach.call(counted, undefined); } catch (e) { log.push(e.name); }
try { Array.prototype.reduce.call(counted, null); } catch (e) { log.push(e.name); }
show("length before callback", log);

Object.defineProperty(Object.prototype, "1", { get: function () { return "inherited"; }, configurable: true });
var arrayLike = { 0: "own", length: 2 };
show("inherited index accessor", arrayLike[1] + " " + [0][1] + " " + Array.prototype.indexOf.call(arrayLike, "inherited") + " " + Array.prototype.join.call(arrayLike));
delete Object.prototype[1];

var huge = { length: 4294967295 };
show("array-like push past 2^32 - 1", Array.prototype.push.call(huge, "x") + " " + huge.length + " " + huge[4294967295]);
var array = [];
array.length = 4294967295;
try { array.push(1); } catch (e) { show("array push past it", e.name + " " + array.length); }

var conversions = 0;
show("split with limit 0 converts the separator", "a,b".split({ toString: function () { ++conversions; return ","; } }, 0).length + " " + conversions);
show("split without separator", "a,b".split(undefined).length + " " + "a,b".split().length);
