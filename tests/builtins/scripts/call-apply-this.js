// Built-in methods see a null or undefined this value as it is, directly and through call, apply
// and another native function: the string and array methods raise a TypeError for it, and
// Object.prototype.toString names it. Script functions see the global object instead.
function attempt(f) {
    try { return f(); } catch (e) { return e.name; }
}
var host = [
    ['call null', function () { return String.prototype.toUpperCase.call(null); }],
    ['call undefined', function () { return String.prototype.toUpperCase.call(undefined); }],
    ['call absent', function () { return String.prototype.toUpperCase.call(); }],
    ['apply null', function () { return String.prototype.toUpperCase.apply(null); }],
    ['apply undefined', function () { return String.prototype.toUpperCase.apply(undefined, []); }],
    ['call through call', function () { return Function.prototype.call.call(String.prototype.toUpperCase, null); }],
    ['apply through apply', function () { return Function.prototype.apply.apply(String.prototype.toUpperCase, [undefined]); }],
    ['call through apply', function () { return Function.prototype.call.apply(String.prototype.toUpperCase, [null]); }],
    ['detached array method', function () { var push = Array.prototype.push; return push('x'); }],
    ['toString of undefined', function () { return Object.prototype.toString.call(undefined); }],
    ['toString of null', function () { return Object.prototype.toString.apply(null); }]
];
for (var i = 0; i < host.length; ++i)
    print(host[i][0], attempt(host[i][1]));

print(String.prototype.toUpperCase.call('ab'), String.prototype.toUpperCase.apply(5), String.prototype.charAt.call(true, 1));

// Script functions see the global object.
function self() { return this; }
print(self.call(null) === this, self.apply(undefined) === this, self.call(7) instanceof Number);
