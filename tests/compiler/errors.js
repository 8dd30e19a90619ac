// Errors the generator finds compile into code that throws when reached.
break;
continue;
L: L: ;
break M;
return 1;
var r = /a(/;
var s = /a/x;
var t = /ok/gi;
1 = 2;
3++;
--4;
for (5 in {}) ;
