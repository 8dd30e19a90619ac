#!/usr/bin/env python3
"""The shell never crashes: it runs generated junk (random bytes, shuffled tokens, damaged copies
of real programs, junk options) and must always end with status 0, 1 or 2, never by a signal or
an abort. The inputs come from a fixed seed so that a failure repeats.
Usage: junk_input_test.py SHELL SCRATCH_DIR [SEED_SCRIPT...]"""
import os
import random
import subprocess
import sys

shell = sys.argv[1]
scratch = sys.argv[2]
seed_scripts = sys.argv[3:]
os.makedirs(scratch, exist_ok=True)
rng = random.Random(12)

tokens = ['var', 'function', 'return', 'if', 'else', 'for', 'while', 'do', 'in', 'new', 'delete',
          'typeof', 'instanceof', 'this', 'null', 'true', 'false', 'try', 'catch', 'finally', 'throw',
          'with', 'switch', 'case', 'default', 'break', 'continue', 'void', 'get', 'set',
          '{', '}', '(', ')', '[', ']', ';', ',', '.', '=', '==', '===', '!=', '+', '-', '*', '/', '%',
          '++', '--', '<<', '>>>', '&&', '||', '?', ':', '!', '~', '+=', '<', '>=',
          'x', 'y', 'f', 'o', 'a', 'arguments', 'eval', 'Object', 'Array', 'String', 'Math', 'JSON',
          'Date', 'RegExp', 'prototype', '__proto__', 'length', 'toString', 'valueOf', 'print', 'gc',
          '0', '1', '-1', '0x7fffffff', '1e308', '1e-400', '.5', 'NaN', 'Infinity', '"s"', "'\\u0041'",
          '"\\x"', '/a+/g', '/[/', '"unterminated', '/*', '*/', '//', '\n', '\u00e9', '\ud7ff']

seed_texts = []
for path in seed_scripts:
    try:
        with open(path, 'rb') as f:
            seed_texts.append(f.read())
    except OSError:
        pass


def random_bytes():
    return bytes(rng.randrange(256) for _ in range(rng.randrange(1, 400)))


def token_soup(words=tokens):
    return ' '.join(rng.choice(words) for _ in range(rng.randrange(1, 120))).encode('utf-8', 'surrogatepass')


# Programs read from standard input by random options may run without a time limit: no loops.
loop_free_tokens = [t for t in tokens if t not in ('while', 'for', 'do', 'continue')]


def damaged_program():
    if not seed_texts:
        return token_soup()
    text = bytearray(rng.choice(seed_texts))
    for _ in range(rng.randrange(1, 8)):
        if not text:
            break
        position = rng.randrange(len(text))
        action = rng.randrange(3)
        if action == 0:
            del text[position:position + rng.randrange(1, 40)]
        elif action == 1:
            text[position:position] = rng.choice(tokens).encode('utf-8', 'surrogatepass')
        else:
            text[position] = rng.randrange(256)
    return bytes(text)


def deep_nesting():
    depth = rng.choice([100, 3000, 6000, 20000])
    opener, closer = rng.choice([('(', ')'), ('[', ']'), ('{', '}'), ('f(', ')'), ('!', '')])
    return (opener * depth + '1' + closer * depth).encode()


makers = [random_bytes, token_soup, damaged_program, damaged_program, deep_nesting]
failures = []


def check(arguments, stdin=b''):
    try:
        run = subprocess.run([shell] + arguments, input=stdin, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, timeout=120)
    except subprocess.TimeoutExpired:
        failures.append('%r: did not end' % (arguments,))
        return
    if run.returncode not in (0, 1, 2):
        tail = run.stderr.decode('utf-8', 'replace')[-600:]
        failures.append('%r: status %d\n%s' % (arguments, run.returncode, tail))


for index in range(120):
    data = makers[index % len(makers)]()
    path = os.path.join(scratch, 'junk-%d.js' % index)
    with open(path, 'wb') as f:
        f.write(data)
    # The time limit ends junk that happens to loop for ever.
    check(['--timeout', '2000', path])
    if failures and len(failures) > 5:
        break

# Junk on the command line and through the console.
option_words = ['-e', '-p', '-i', '-', '--timeout', '--stats', '--', '---', '-x', '', '99', '-1', 'x' * 5000]
for _ in range(40):
    check([rng.choice(option_words) for _ in range(rng.randrange(1, 5))], stdin=token_soup(loop_free_tokens))
for _ in range(10):
    check(['-i', '--timeout', '2000'], stdin=b'\n'.join(token_soup() for _ in range(20)))

if failures:
    sys.exit('\n'.join(failures))
print('junk input test passed')
