// A generic array function over a length near 2^32 stops at the time limit.
print('start');
Array.prototype.indexOf.call({ length: 4294967295 }, 1);
print('not reached');
