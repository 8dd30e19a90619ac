// Generated code of a million terms compiles to a fixed number of registers: array literals,
// string-addition chains and += with such a chain, with conversions in the order of the additions.
function repeat(text, count) { return new Array(count + 1).join(text); }

var array = eval('[' + repeat('7,', 999999) + '7]');
print('array literal', array.length, array[0], array[999999]);
var holey = eval('[' + repeat('1,', 500) + ',2' + repeat(',3', 500) + ']');
print('literal with a hole', holey.length, holey[499], 500 in holey, holey[501], holey[1001]);

var chain = eval(repeat("'a' + ", 999999) + "'a'");
print('string chain', chain.length, chain.charAt(0), chain.charAt(999999));
var target = 'start:';
eval('target += ' + repeat("'b' + ", 999) + "'b'");
print('+= with a chain', target.length, target.slice(0, 7));

// Conversions of a long chain happen left to right, each once, as separate additions would do them.
var order = [];
function logged(name) { return { toString: function () { order.push(name); return name; }, valueOf: null }; }
var terms = [];
for (var i = 0; i < 300; i++) terms.push('logged("' + i + '")');
var joined = eval("'' + " + terms.join(' + '));
var expected = [];
for (var i = 0; i < 300; i++) expected.push(String(i));
print('conversion order', order.join(',') === expected.join(','), joined === expected.join(''));

// A throwing conversion part-way ends the chain with its exception.
order = [];
try {
    eval("'' + " + terms.slice(0, 200).join(' + ') + " + { toString: function () { throw 'stop'; } } + " + terms.slice(200).join(' + '));
} catch (e) {
    print('throwing conversion', e, order.length);
}
