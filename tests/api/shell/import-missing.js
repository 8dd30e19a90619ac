// A failed --import ends the run before the files, with status 1.
print("not reached");
