// An interpreter-style dispatch loop: a tiny stack machine run over a fixed program.
runBenchmark(function () {
    var PUSH = 0, ADD = 1, SUB = 2, MUL = 3, DUP = 4, SWAP = 5, JNZ = 6, DEC = 7, POP = 8, HALT = 9;
    // acc = 0; n = 30000; do { acc = (acc + 7) * 3; } while (--n);
    var program = [PUSH, 0, PUSH, 30000, SWAP, PUSH, 7, ADD, PUSH, 3, MUL, SWAP, DEC, DUP, JNZ, 4, POP, HALT];
    var total = 0;
    for (var run = 0; run < 20; run++) {
        var stack = [], sp = 0, pc = 0, running = true;
        while (running) {
            var op = program[pc++];
            switch (op) {
            case PUSH: stack[sp++] = program[pc++]; break;
            case ADD: sp--; stack[sp - 1] = (stack[sp - 1] + stack[sp]) % 1000003; break;
            case SUB: sp--; stack[sp - 1] = stack[sp - 1] - stack[sp]; break;
            case MUL: sp--; stack[sp - 1] = (stack[sp - 1] * stack[sp]) % 1000003; break;
            case DUP: stack[sp] = stack[sp - 1]; sp++; break;
            case SWAP: var t = stack[sp - 1]; stack[sp - 1] = stack[sp - 2]; stack[sp - 2] = t; break;
            case JNZ: var target = program[pc++]; if (stack[--sp] !== 0) pc = target; break;
            case DEC: stack[sp - 1]--; break;
            case POP: sp--; break;
            case HALT: running = false; break;
            default: throw new Error('bad opcode ' + op);
            }
        }
        total = (total + stack[0] + sp) % 1000000007;
    }
    return total;
});
