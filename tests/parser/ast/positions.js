o.p.q(1, 2);
a[i] += f(x);
delete o.k;
for (var k in o) k in o;
