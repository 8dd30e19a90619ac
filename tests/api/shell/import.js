// --import runs the example extension before the file: the dotted package and its parent.
print(greetings.hello("world"));
print(greetings.formal.hello("reader"));
