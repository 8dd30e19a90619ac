// Printed lines reach standard output at once: the run is killed while it spins, after printing.
print('first line');
print('second line');
for (;;) {}
