// The file named before this one cannot be read: status 2 and nothing runs.
print("not reached");
