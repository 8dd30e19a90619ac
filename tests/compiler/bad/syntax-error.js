var a = 1;
var = 2;
