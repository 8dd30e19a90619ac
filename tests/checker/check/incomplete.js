function open() {
    if (a) {
        b();
