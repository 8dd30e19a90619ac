// Output before an uncaught exception is kept; the run ends with status 1.
print("before");
throw new Error("stop here");
print("never");
