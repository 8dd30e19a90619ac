// One search whose backtracking alone would run for many seconds stops at the time limit.
var text = new Array(70001).join('a');
print('start');
/a{0,65535}b/.test(text);
print('not reached');
