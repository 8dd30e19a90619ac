// A catastrophic pattern searched at every position of a long text stops at the time limit.
var text = new Array(50001).join('ab');
print('start');
text.replace(/(a|b)*?x|./g, 'c');
print('not reached');
