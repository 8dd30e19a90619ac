// The global object's own properties and how they behave under writes and deletes.
var names = ['Object', 'Function', 'Boolean', 'Number', 'Error', 'EvalError', 'RangeError', 'ReferenceError',
             'SyntaxError', 'TypeError', 'URIError', 'Math', 'NaN', 'Infinity', 'undefined', 'eval', 'parseInt',
             'parseFloat', 'isNaN', 'isFinite', 'escape', 'unescape', 'decodeURI', 'decodeURIComponent',
             'encodeURI', 'encodeURIComponent'];
for (var i = 0; i < names.length; ++i) {
    var d = Object.getOwnPropertyDescriptor(this, names[i]);
    print(names[i], typeof this[names[i]], d.writable, d.enumerable, d.configurable);
}

// None of the built-in globals is enumerable.
var seen = '';
for (var name in this) {
    for (var j = 0; j < names.length; ++j) {
        if (names[j] == name)
            seen += name + ' ';
    }
}
print('enumerated built-ins: [' + seen + ']');

// NaN, Infinity and undefined ignore writes; constructors can be deleted.
NaN = 1;
print('NaN after write', NaN);
NaN = 0 / 0;
// Math and JSON can be deleted like the constructors; the three values cannot.
var savedMath = Math, savedJSON = JSON;
print('delete NaN', delete NaN, 'delete Math', delete Math, 'delete Infinity', delete Infinity, 'delete JSON', delete JSON, typeof this.JSON);
this.Math = savedMath;
this.JSON = savedJSON;
var savedBoolean = Boolean;
print('delete Boolean', delete Boolean, typeof this.Boolean);
this.Boolean = savedBoolean;

// Every prototype chain ends in Object.prototype.
print(Object.getPrototypeOf(Object.getPrototypeOf(Math)) === null);
print(Object.getPrototypeOf(this) === Object.prototype || Object.getPrototypeOf(Object.getPrototypeOf(this)) === Object.prototype);
print(Object.getPrototypeOf(TypeError.prototype) === Error.prototype, Object.getPrototypeOf(Error.prototype) === Object.prototype);
print(this.toString === Object.prototype.toString, Object.prototype.toString.call(this).length > 8);
