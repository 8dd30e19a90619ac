x = /[/]\/+/g.exec("a\u0041\x41\101") || 0x1F * 019.5 - .5e+2;
label: do x++; while (x < 10) y
++z
