// Run with the example extension imported:
//   vscript --library-path examples/extensions --import greetings.formal examples/greet.js
print(greetings.hello("world"));
print(greetings.formal.hello("reader"));
