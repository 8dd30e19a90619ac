// Errors raised by the engine itself are instances of their type, made by its constructor.
var cases = [
    ['property of null', function () { null.x; }, TypeError],
    ['undeclared name', function () { return notDeclaredAnywhere; }, ReferenceError],
    ['array length', function () { new Array(-1); }, RangeError],
    ['eval syntax', function () { eval('('); }, SyntaxError],
    ['uri', function () { decodeURI('%'); }, URIError],
    ['default text', function () { Boolean.prototype.toString.call(1); }, TypeError],
    ['native call', function () { Function.prototype.call.call(5); }, TypeError]
];
for (var i = 0; i < cases.length; ++i) {
    var e = null;
    try { cases[i][1](); } catch (caught) { e = caught; }
    var type = cases[i][2];
    print(cases[i][0], '|', Object.prototype.toString.call(e), e instanceof type, e instanceof Error,
          Object.getPrototypeOf(e) === type.prototype, e.constructor === type, e.name,
          e.hasOwnProperty('message'), e.propertyIsEnumerable('message'), '|', String(e));
}

// The position properties are still put on the instance, read-only and permanent.
try { null.x; } catch (e) {
    var line = e.lineNumber;
    e.lineNumber = -5;
    print(typeof line, line === e.lineNumber, delete e.lineNumber, e.hasOwnProperty('sourceId'), e.hasOwnProperty('fileName'),
          e.propertyIsEnumerable('lineNumber'));
}

// A replaced prototype property changes what the constructor-made instance inherits.
TypeError.prototype.extra = 'inherited';
try { undefined.y; } catch (e) { print(e.extra); }
