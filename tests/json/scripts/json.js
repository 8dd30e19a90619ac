// JSON from script code: layout, replacers, toJSON, revivers, errors and deep nesting.
print(JSON.stringify({ a: [1, 'x', null, true] }));
print(JSON.stringify({ a: [1, 'x'] }, null, 2));
print(JSON.stringify({}, null, 2), JSON.stringify([], null, 2));
print(JSON.stringify(undefined), JSON.stringify(function () {}), JSON.stringify([undefined, function () {}]));
print(JSON.stringify({ a: undefined, b: 1 }), JSON.stringify([NaN, Infinity]));
print(JSON.stringify({ b: 1, a: 2, 1: 3 }, ['b', 'a', 'b', 1]));
var keys = [];
JSON.stringify({ x: [5] }, function (k, v) { keys.push(typeof k + ':' + k); return v; });
print(keys.join(' '));
print(JSON.stringify([new Number(3), new String('s'), new Boolean(false)]));
print(JSON.stringify('\u001f\b'));
var o = {}; o.self = o;
try { JSON.stringify(o); } catch (e) { print(e.name + ': ' + e.message); }
var twice = { v: 1 };
print(JSON.stringify([twice, twice]));
var bad = ['[1,]', '{"a":1,}', "{'a':1}", '{a:1}', '01', '1.', '.5', '"\x01"'];
print(bad.map(function (t) { try { JSON.parse(t); return 'parsed'; } catch (e) { return e.name; } }).join(' '));
try { JSON.parse(); } catch (e) { print(e.message); }
try { JSON.stringify(); } catch (e) { print(e.message); }
// JSON's white space is tab, line feed, carriage return and space; no control character stands
// in a string as it is, not even the tab.
print(JSON.parse(' \t\r\n[1]\n ')[0], JSON.parse('"a\\tb"').length, 1 / JSON.parse('-0'));
print(['\v1', '1\f', '\u00a01', '"a\tb"', '"\u001f"'].map(function (t) { try { JSON.parse(t); return 'parsed'; } catch (e) { return e.name; } }).join(' '));
print(JSON.parse('{"a":1,"a":2}').a, Object.keys(JSON.parse('{"__proto__":1}')));
print(JSON.stringify(JSON.parse('[1,[2]]', function (k, v) { return typeof v === 'number' ? v * 2 : v; })));
print(JSON.stringify(JSON.parse('{"a":1,"b":2}', function (k, v) { return k === 'a' ? undefined : v; })));
var lastKey;
JSON.parse('[1]', function (k, v) { lastKey = k; return v; });
print(lastKey === '');
var deep = '';
for (var i = 0; i < 100000; i++) deep += '[';
for (var i = 0; i < 100000; i++) deep += ']';
print(JSON.stringify(JSON.parse(deep)) === deep);
print(eval('[1, "a"]'), eval('("x")'));
// stringify reads each value when its turn comes: a property deleted meanwhile is undefined to the
// replacer, and an array's missing element is looked up on the prototype chain.
var changing = { get a() { delete this.b; return 1; }, b: 2 };
print(JSON.stringify(changing, function (k, v) { return k === 'b' ? String(v) : v; }), JSON.stringify(changing));
Array.prototype[1] = 'inherited';
print(JSON.stringify([0, , 2]));
delete Array.prototype[1];
// The reviver's answers become own data properties, also over a value that came from a prototype;
// one the reviver made non-configurable keeps its value.
Object.prototype.inheritedB = 'from prototype';
var revived = JSON.parse('{"a":1,"inheritedB":2}', function (k, v) { if (k === 'a') delete this.inheritedB; return v; });
delete Object.prototype.inheritedB;
print(revived.hasOwnProperty('inheritedB'), revived.inheritedB);
var pinned = JSON.parse('[1,2]', function (k, v) {
    if (k === '0') Object.defineProperty(this, '1', { configurable: false });
    return k === '1' ? 22 : v;
});
print(pinned[1]);
