// The functions that change their this object refuse, with a TypeError, a write or deletion the
// object does not allow: a frozen array, a read-only length, a non-configurable element, an
// accessor without a setter, an inherited read-only element, an object that is not extensible.
function attempt(f) {
    try {
        return "returned " + f();
    } catch (e) {
        return e.name;
    }
}
function show(object) {
    var parts = [];
    for (var i = 0; i < object.length; ++i)
        parts.push(i in object ? String(object[i]) : "-");
    return "[" + parts.join(",") + "] length " + object.length;
}

var calls = [
    ["pop", []], ["push", [4]], ["push", []], ["shift", []], ["unshift", [0]], ["unshift", []],
    ["splice", [0, 1]], ["splice", [1, 0, "x"]], ["reverse", []], ["sort", []],
];
for (var i = 0; i < calls.length; ++i) {
    var frozen = Object.freeze([3, 1, 2]);
    var method = calls[i][0], args = calls[i][1];
    print("frozen " + method + "(" + args + "): " + attempt(function() { return frozen[method].apply(frozen, args); }) + ", " + show(frozen));
}

// A read-only length still lets elements below it change.
var fixed = [1, 2, 3];
Object.defineProperty(fixed, "length", { writable: false });
print(attempt(function() { return fixed.push(4); }), show(fixed), 3 in fixed);
print(attempt(function() { return fixed.reverse(); }), show(fixed));
print(attempt(function() { return fixed.pop(); }), show(fixed));

// A non-configurable element stops shift when it has to go, and pop at it.
var pinned = [1, 2, 3];
Object.defineProperty(pinned, "2", { configurable: false });
print(attempt(function() { return pinned.shift(); }), show(pinned));
print(attempt(function() { return pinned.pop(); }), show(pinned));

// Generic objects.
var getterOnly = { length: 2, 1: "b" };
Object.defineProperty(getterOnly, "0", { get: function() { return "a"; }, configurable: true });
print(attempt(function() { return Array.prototype.reverse.call(getterOnly); }), getterOnly[0], getterOnly[1]);
var proto = {};
Object.defineProperty(proto, "0", { value: "inherited", writable: false });
var child = Object.create(proto);
child.length = 0;
print(attempt(function() { return Array.prototype.push.call(child, "mine"); }), child.hasOwnProperty("0"), child.length);
var sealed = Object.preventExtensions({ length: 0 });
print(attempt(function() { return Array.prototype.push.call(sealed, 1); }), sealed.length, 0 in sealed);
print(attempt(function() { return Array.prototype.push.call(new String("ab"), "c"); }));
print(attempt(function() { return Array.prototype.pop.call(Object.freeze({ length: 0 })); }));

// What is allowed stays quiet: holes move and vanish, a missing element deletes without complaint.
var holes = [1, , 3, , 5];
print(show(holes.reverse()), holes.shift(), show(holes));
print(delete holes[10], delete [][0], show([].splice()), show([1, 2].splice()));
