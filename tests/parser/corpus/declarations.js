var a = [1, , 2], o = {get x() { return this.y }, set x(v) {}, 1e3: "k"};
function f(p, q) { return p
+ q }
for (var i = 0 in o) { if (i) continue; else break }
