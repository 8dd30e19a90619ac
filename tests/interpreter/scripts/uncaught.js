print("before");
function fail() { return notDefined(); }
fail();
print("not reached");
