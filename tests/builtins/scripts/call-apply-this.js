// call and apply give a host function the global this value for a null or undefined this,
// directly and through another native function; other this values pass through unchanged.
var globalText = String(this);
var host = [
    ['call null', String.prototype.toUpperCase.call(null)],
    ['call undefined', String.prototype.toUpperCase.call(undefined)],
    ['call absent', String.prototype.toUpperCase.call()],
    ['apply null', String.prototype.toUpperCase.apply(null)],
    ['apply undefined', String.prototype.toUpperCase.apply(undefined, [])],
    ['call through call', Function.prototype.call.call(String.prototype.toUpperCase, null)],
    ['apply through apply', Function.prototype.apply.apply(String.prototype.toUpperCase, [undefined])],
    ['call through apply', Function.prototype.call.apply(String.prototype.toUpperCase, [null])]
];
for (var i = 0; i < host.length; ++i)
    print(host[i][0], host[i][1] === globalText.toUpperCase());

print(String.prototype.toUpperCase.call('ab'), String.prototype.toUpperCase.apply(5), String.prototype.charAt.call(true, 1));
print(String.prototype.concat.call(null, '!') === globalText + '!');

// The global object itself is what the host function works on.
Array.prototype.push.call(null, 'pushed');
print(this.length, this[0]);

// Script functions see the global object too.
function self() { return this; }
print(self.call(null) === this, self.apply(undefined) === this, self.call(7) instanceof Number);
