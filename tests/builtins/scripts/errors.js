// Error objects made by the constructors, their text forms, and an error left uncaught.
var types = [Error, EvalError, RangeError, ReferenceError, SyntaxError, TypeError, URIError];
for (var i = 0; i < types.length; ++i) {
    var e = new types[i]('message ' + i);
    var called = types[i]('called');
    print(e.name, '|', '' + e, '|', called instanceof types[i], e instanceof Error, types[i].prototype.constructor === types[i]);
}

// Script errors can replace name and message; toString reads them as ordinary properties.
function MyError(message) { this.message = message; }
MyError.prototype = new Error();
MyError.prototype.name = 'MyError';
print('' + new MyError('custom'), new MyError('x') instanceof Error);

try {
    Object.defineProperty({}, 'p', { get: 5 });
} catch (e) {
    print('caught', e.name + ':', e.message);
}

try {
    decodeURIComponent('%E0%A4%A');
} catch (e) {
    print('caught', '' + e);
}

throw new RangeError('left uncaught');
