// Extensibility, sealing and freezing, on plain objects and arrays, and what they refuse later.
function show(label, value) { print(label + ": " + value); }

var plain = { a: 1 };
Object.preventExtensions(plain);
plain.b = 2;
plain.a = 3;
show("put on a non-extensible object", plain.b + " " + plain.a + " " + Object.isExtensible(plain));
try { Object.defineProperty(plain, "c", { value: 1 }); } catch (e) { show("define on it", e); }
plain.__proto__ = Array.prototype;
show("prototype kept", Object.getPrototypeOf(plain) === Object.prototype);
show("deleting still works", delete plain.a && !("a" in plain));

var sealed = Object.seal({ q: 1, get r() { return 2; } });
sealed.q = 5;
show("sealed", sealed.q + " " + delete sealed.q + " " + Object.isSealed(sealed) + " " + Object.isFrozen(sealed));

var frozen = Object.freeze({ x: 1, get y() { return 2; } });
frozen.x = 9;
show("frozen", frozen.x + " " + frozen.y + " " + Object.isFrozen(frozen) + " " + Object.isSealed(frozen));
show("empty non-extensible is frozen", Object.isFrozen(Object.preventExtensions({})));

var array = [1, 2, 3];
Object.freeze(array);
array[0] = 7;
array[5] = 1;
array.length = 0;
show("frozen array", array + " " + array.length + " " + Object.isFrozen(array));
try { array.push(4); } catch (e) { show("push on it", e.name); }

var fixedArray = [1];
Object.preventExtensions(fixedArray);
fixedArray[3] = 1;
fixedArray[0] = 2;
show("non-extensible array", fixedArray + " " + fixedArray.length);

// A primitive is answered as it is.
show("primitives", Object.freeze(1) + " " + Object.seal("s") + " " + Object.preventExtensions(true) + " " + Object.isFrozen(2) + " " + Object.isExtensible(2));
// An object that is no longer extensible keeps the properties it redefines: new attributes, the
// other kind of property, freezing, and an array's elements moving out of its storage.
var closed = Object.preventExtensions({ a: 1, b: 2, c: 3 });
Object.defineProperty(closed, 'a', { enumerable: false });
Object.defineProperty(closed, 'b', { get: function () { return 'got'; } });
Object.freeze(closed);
print(closed.a, closed.b, closed.c, Object.getOwnPropertyNames(closed).join(), Object.isFrozen(closed));
var closedArray = Object.preventExtensions([1, 2]);
Object.freeze(closedArray);
print(closedArray.join(), closedArray.length, Object.isFrozen(closedArray), Object.isExtensible(closedArray));
closedArray.x = 1;
print(closedArray.x, Object.preventExtensions({}).y = 2, Object.keys(Object.preventExtensions({})).length);
