try { throw new Error("e") } catch (e) { eval(e) } finally { with (o) { delete o[k] } }
switch (n) { case 1: n--; default: typeof n; case 2: void 0 }
