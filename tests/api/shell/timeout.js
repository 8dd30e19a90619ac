// A runaway loop is ended by --timeout: status 1, output before the loop kept.
print("started");
while (true) {}
