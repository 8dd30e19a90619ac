function f() {
    if (a && (b || c
        /* still open
