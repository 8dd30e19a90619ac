// Defining array elements and the length: elements with attributes of their own, growth past the
// end, truncation that stops at an element it cannot delete, and a read-only length.
function show(label, value) { print(label + ": " + value); }
function describe(object, name) {
    var d = Object.getOwnPropertyDescriptor(object, name);
    return d ? ("value" in d ? d.value : "accessor") + (d.writable ? " w" : "") + (d.enumerable ? " e" : "") + (d.configurable ? " c" : "") : "absent";
}

var a = [1, 2, 3];
Object.defineProperty(a, "1", { value: 9, writable: false });
a[1] = 7;
show("redefined element", a[1] + " (" + describe(a, "1") + ") " + a);
Object.defineProperty(a, "0", { get: function () { return "got"; }, configurable: true });
show("element made an accessor", a[0] + " " + describe(a, "0"));
Object.defineProperty(a, "2", { value: 4 });
show("plain value change", describe(a, "2"));

var grown = [];
Object.defineProperty(grown, "4", { value: "x", configurable: false });
show("defining past the end grows", grown.length + " " + describe(grown, "4"));
grown.length = 0;
show("truncation stops at it", grown.length + " " + grown[4]);
try { Object.defineProperty(grown, "length", { value: 1 }); } catch (e) { show("defined shorter", e.name + " " + grown.length); }

var truncated = [1, 2, 3, 4];
Object.defineProperty(truncated, "length", { value: 2 });
show("length defined shorter", truncated + " " + truncated.length);
try { Object.defineProperty(truncated, "length", { value: -1 }); } catch (e) { show("bad length", e.name); }

var fixedLength = [1, 2];
Object.defineProperty(fixedLength, "length", { writable: false });
fixedLength[2] = 3;
fixedLength.length = 5;
show("read-only length", fixedLength.length + " " + fixedLength[2] + " " + describe(fixedLength, "length"));
try { Object.defineProperty(fixedLength, "2", { value: 1 }); } catch (e) { show("define past it", e.name); }
fixedLength[0] = "changed";
show("elements below stay writable", fixedLength[0]);
try { Object.defineProperty([], "length", { value: -1, configurable: true }); } catch (e) { show("bad length before the other checks", e.name); }
