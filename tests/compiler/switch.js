// Jump tables by density: cases 1, 2, 3 (table); 0 and 20 (compare chain); 0 and 19 (table);
// one-character strings (character table); longer strings (string table, the first duplicate
// wins); mixed kinds and non-integers (compare chains); duplicate numbers (the first wins).
function s(x) {
    switch (x) { case 1: x = 10; case 2: x = 20; break; case 3: x = 30; }
    switch (x) { case 0: break; case 20: break; }
    switch (x) { case 0: break; case 19: break; }
    switch (x) { case "a": break; default: x = 0; case "b": break; }
    switch (x) { case "a": break; case "bc": break; case "a": x = 1; }
    switch (x) { case 1: break; case "1": break; }
    switch (x) { case 1.5: break; }
    switch (x) { case 2: break; case 2: x = 1; }
    switch (x) { case 4294967296: break; case 1: break; }
}
