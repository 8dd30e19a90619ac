a
++b
while (0) break
c
x = y
(z)
do d++; while (d < 3) e()
throw f
var g = 1
