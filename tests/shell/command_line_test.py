#!/usr/bin/env python3
"""The shell's command line: exit statuses, what goes to standard output and standard error, the
time limit, and the console on piped input. Usage: command_line_test.py SHELL SCRATCH_DIR"""
import os
import re
import subprocess
import sys
import time

from scratch_files import scratch, shell, write


first = write('first.js', 'var shared = "from first";\nprint("first");\n')
second = write('second.js', 'print(shared + ", seen by second");\n')
thrower = write('thrower.js', 'print("before");\nfunction fail() {\n  throw new TypeError("bad thing");\n}\nfail();\nprint("after");\n')
unreadable_dir = scratch  # a directory opens but cannot be read
missing = os.path.join(scratch, 'no-such-file.js')

# (name, arguments, standard input, expected status, stdout pattern, stderr pattern); patterns are
# regular expressions that must match the whole stream.
cases = [
    ('files in order, one engine', [first, second], None, 0,
     r'first\nfrom first, seen by second\n', r''),
    ('program from standard input', ['-'], 'print(6 * 7)', 0, r'42\n', r''),
    ('-e evaluates text', ['-e', 'print("e:" + (1 + 1))'], None, 0, r'e:2\n', r''),
    ('-p prints the completion value', ['-p', '"p" + 3'], None, 0, r'p3\n', r''),
    ('-p and -e share the engine', ['-e', 'var v = 5', '-p', 'v * 2'], None, 0, r'10\n', r''),
    ('uncaught exception: file, line, text, backtrace',
     [thrower, second], None, 1, r'before\n',
     re.escape(thrower) + r':3: TypeError: bad thing\n    fail\(\) at ' + re.escape(thrower) + r':3\n'
     r'    <global>\(\) at ' + re.escape(thrower) + r":-?\d+\n"),
    ('uncaught exception thrown by -e', ['-e', 'throw 5'], None, 1, r'', r'-e:1: 5\n.*'),
    ('missing file', [missing, first], None, 2, r'',
     r'vscript: cannot read ' + re.escape(missing) + r': No such file or directory\n'),
    ('directory instead of a file', [unreadable_dir], None, 2, r'',
     r'vscript: cannot read ' + re.escape(unreadable_dir) + r': Is a directory\n'),
    ('files before a missing one still run', [first, missing], None, 2, r'first\n', r'vscript: cannot read .*\n'),
    ('unknown option', ['--bogus'], None, 2, r'', r'vscript: unknown option --bogus \(see vscript --help\)\n'),
    ('-e without text', ['-e'], None, 2, r'', r'vscript: -e needs a program text\n'),
    ('--timeout without a number', ['--timeout'], None, 2, r'',
     r'vscript: --timeout needs a positive number of milliseconds\n'),
    ('--timeout with junk', ['--timeout', '12x', first], None, 2, r'',
     r'vscript: --timeout needs a positive number of milliseconds\n'),
    ('--timeout of zero', ['--timeout', '0', first], None, 2, r'',
     r'vscript: --timeout needs a positive number of milliseconds\n'),
    ('--timeout leaves a quick program alone', ['--timeout', '5000', first], None, 0, r'first\n', r''),
    ('--version', ['--version'], None, 0, r'vscript \d+\.\d+\.\d+\n', r''),
    ('--help', ['--help'], None, 0, r'Usage: vscript \[options\] \[FILE\.\.\.\]\n(.*\n)*', r''),
    ('--stats', ['--stats', first], None, 0, r'first\n', r'heap: \d+ bytes in \d+ blocks, .*\n'),
    ('console on piped input', ['-i'], 'var x =\n 40 + 2;\nx\nnull.p\n"still " + "going"\nundefined\n', 0,
     r'42\nUncaught exception at line 1: TypeError: .*\nstill going\n', r''),
    ('console after files', ['-i', first], 'shared\n', 0, r'first\nfrom first\n', r''),
    ('console reports text left unfinished', ['-i'], 'function f() {\n', 0,
     r'Uncaught exception at line \d+: SyntaxError: .*\n', r''),
]

failures = []
for name, arguments, stdin, status, out_pattern, err_pattern in cases:
    run = subprocess.run([shell] + arguments, input=(stdin or '').encode(), stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, timeout=60)
    out = run.stdout.decode('utf-8', 'replace')
    err = run.stderr.decode('utf-8', 'replace')
    problems = []
    if run.returncode != status:
        problems.append('status %d, expected %d' % (run.returncode, status))
    if not re.fullmatch(out_pattern, out, re.S if out_pattern.endswith('.*') else 0):
        problems.append('stdout %r does not match %r' % (out, out_pattern))
    if not re.fullmatch(err_pattern, err, re.S):
        problems.append('stderr %r does not match %r' % (err, err_pattern))
    if problems:
        failures.append('%s: %s' % (name, '; '.join(problems)))

# The time limit ends a runaway loop soon after it is up: the bound is generous (builds with
# sanitizers are slow), but far below what a check falling only every second or more would take.
loop = write('loop.js', 'print("started");\nwhile (true) {}\n')
for limit in (50, 300):
    began = time.monotonic()
    run = subprocess.run([shell, '--timeout', str(limit), loop, second], stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, timeout=60)
    took = time.monotonic() - began
    err = run.stderr.decode('utf-8', 'replace')
    if run.returncode != 1 or run.stdout != b'started\n' \
            or err != 'vscript: %s: evaluation stopped after the time limit\n' % loop:
        failures.append('--timeout %d: status %d, stdout %r, stderr %r' % (limit, run.returncode, run.stdout, err))
    if took > limit / 1000.0 + 2.5:
        failures.append('--timeout %d: the loop ran %.1f s' % (limit, took))

if failures:
    sys.exit('\n'.join(failures))
print('command line test passed')
