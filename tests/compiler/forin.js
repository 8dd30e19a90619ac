// for-in over a local name reads o[name] through the enumeration fast path; other targets are
// written through their base, which is evaluated again on every iteration.
function local(o) { var r; for (var k in o) r = o[k]; return r; }
function dotted(a, o) { for (a.b in o) ; }
function bracketed(a, i, o) { for (a[i] in o) ; }
function global(o) { for (g in o) ; }
