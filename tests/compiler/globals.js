// Program globals are registers below the frame, numbered from the first one declared. The
// first variable shares its index (-1) with the arguments slot of function code, yet is read
// and written as itself here and from functions.
var first = 1, second;
first = first + second;
first++;
var reader = function () { return first; };
