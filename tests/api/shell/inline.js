// -p prints the value of its text, -e only evaluates it; both share the engine with the files.
print(fromInline);
