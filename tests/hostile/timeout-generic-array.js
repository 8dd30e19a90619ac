// A generic array function over a length near 2^32 whose holes it must read one by one (an
// accessor could add elements anywhere) stops at the time limit.
print('start');
var object = Object.defineProperty({ length: 4294967295 }, 0, { get: function () { return 0; } });
Array.prototype.indexOf.call(object, 1);
print('not reached');
