#!/usr/bin/env python3
"""The shell's debugger and profiler: `vscript --debug` driven by piped commands (breakpoints by
line and by function, step, next, finish, continue, print, frames, locals, list, exceptions,
debugger statements), and the call counts of `vscript --profile`.
Usage: debugger_test.py SHELL SCRATCH_DIR"""
import os
import re
import subprocess
import sys

from scratch_files import shell, write


squares = write('squares.js', '''function square(x) {
  var y = x * x;
  return y;
}
var total = 0;
for (var i = 1; i <= 3; i++) {
  total += square(i);
}
print("total " + total);
''')
nested = write('nested.js', '''function inner(a) {
  var local = a + 1;
  debugger;
  return local;
}
function outer() {
  var o = "outer-local";
  return inner(41);
}
outer();
try { null.x; } catch (e) { print("caught"); }
function fail() { throw new Error("boom"); }
fail();
print("not reached");
''')

# (name, arguments, commands, expected status, expected stdout (the text, or a compiled pattern
# for the whole of it), stderr pattern)
cases = [
    ('break by line, print, locals, next, finish, continue', [squares],
     'break squares.js:2\nrun\nprint x\ninfo locals\nnext\nprint y * 10\nfinish\nprint total\ndelete 1\ncontinue\n', 0,
     'Breakpoint 1 set at squares.js:2\n'
     'Breakpoint 1 at %s:2\n2\t  var y = x * x;\n'
     '1\n'
     'x = 1\ny = undefined\n'
     'Stopped at %s:3\n3\t  return y;\n'
     '10\n'
     'Returned 1\n'
     'Stopped at %s:7\n7\t  total += square(i);\n'
     '1\n'
     'Deleted breakpoint 1\n'
     'total 14\n' % (squares, squares, squares), r''),
    ('step into and out of a call, backtrace, list', [squares],
     'step\nstep\nstep\nstep\nstep\nbacktrace\nlist\nstep\nstep\nbt\nc\n', 0,
     'Stopped at {0}:5\n5\tvar total = 0;\n'
     'Stopped at {0}:6\n6\tfor (var i = 1; i <= 3; i++) {{\n'
     'Stopped at {0}:7\n7\t  total += square(i);\n'
     'Stopped at {0}:2\n2\t  var y = x * x;\n'
     'Stopped at {0}:3\n3\t  return y;\n'
     '=>#0  square(x = 1) at {0}:3\n  #1  <global>() at {0}:7\n'
     '   1\tfunction square(x) {{\n   2\t  var y = x * x;\n=> 3\t  return y;\n   4\t}}\n'
     '   5\tvar total = 0;\n   6\tfor (var i = 1; i <= 3; i++) {{\n   7\t  total += square(i);\n   8\t}}\n'
     'Stopped at {0}:7\n7\t  total += square(i);\n'
     'Stopped at {0}:2\n2\t  var y = x * x;\n'
     '=>#0  square(x = 2) at {0}:2\n  #1  <global>() at {0}:7\n'
     'total 14\n'.format(squares), r''),
    ('break by function, debugger statement, frames, uncaught exception', [nested],
     'break outer\nrun\ncontinue\nbt\nframe 1\nprint o + "!"\nprint a\nprint nosuch\ncontinue\nbacktrace\ncontinue\n', 1,
     'Breakpoint 1 set at outer()\n'
     'Breakpoint 1, outer() at {0}:7\n7\t  var o = "outer-local";\n'
     'debugger statement at {0}:3\n3\t  debugger;\n'
     '=>#0  inner(a = 41) at {0}:3\n  #1  outer() at {0}:8\n  #2  <global>() at {0}:10\n'
     '#1  outer() at {0}:8\n8\t  return inner(41);\n'
     '"outer-local!"\n'
     'Exception: ReferenceError: Can\'t find variable: a\n'
     'Exception: ReferenceError: Can\'t find variable: nosuch\n'
     'caught\n'
     'Uncaught exception: Error: boom at {0}:12\n12\tfunction fail() {{ throw new Error("boom"); }}\n'
     '=>#0  fail() at {0}:12\n  #1  <global>() at {0}:13\n'.format(nested),
     re.escape(nested) + r':12: Error: boom\n.*'),
    ('catch all stops at caught exceptions too', [nested], 'catch all\nc\nc\nc\n', 1,
     re.compile('debugger statement at {0}:3\n3\t  debugger;\n'
     'Exception thrown: TypeError: .* at {0}:11\n11\ttry {{ null.x; }} catch \\(e\\) {{ print\\("caught"\\); }}\n'
     'caught\n'
     'Uncaught exception: Error: boom at {0}:12\n.*'.format(re.escape(nested)), re.S), r'.*'),
    ('the end of the commands runs the program out', [squares], 'break 2\n', 0,
     'Breakpoint 1 set at %s:2\ntotal 14\n' % squares, r''),
    ('errors in commands', [squares], 'print 1\nfinish\nfrobnicate\nbreak\ndelete 9\nframe 1\nquit\n', 0,
     'The program is not running.\nThe program is not running.\nUnknown command "frobnicate"; try "help".\n'
     'Usage: break FILE:LINE | break LINE | break FUNCTION\nNo breakpoint 9\nThe program is not running.\n', r''),
    ('quit while stopped', [squares], 'step\nquit\n', 0, 'Stopped at %s:5\n5\tvar total = 0;\n' % squares, r''),
    ('no file', [], '', 2, '', r'vscript: --debug needs at least one FILE\n'),
]

failures = []
for name, arguments, commands, status, expected_out, err_pattern in cases:
    run = subprocess.run([shell, '--debug'] + arguments, input=commands.encode(), stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, timeout=60)
    out = run.stdout.decode('utf-8', 'replace')
    err = run.stderr.decode('utf-8', 'replace')
    problems = []
    if run.returncode != status:
        problems.append('status %d, expected %d' % (run.returncode, status))
    matched = expected_out.fullmatch(out) if isinstance(expected_out, re.Pattern) else out == expected_out
    if not matched:
        problems.append('stdout %r, expected %r' % (out, expected_out))
    if not re.fullmatch(err_pattern, err, re.S):
        problems.append('stderr %r does not match %r' % (err, err_pattern))
    if problems:
        failures.append('--debug %s: %s' % (name, '; '.join(problems)))

# The profiler: known call counts; times are only checked for their form.
profiled = write('profiled.js', '''function fib(n) {
  return n < 2 ? n : fib(n - 1) + fib(n - 2);
}
function twice(f) { f(); f(); }
var r = fib(10);
twice(function () { Math.floor(1.5); });
print(r);
''')
row = r'\s*(\d+)\s+(\d+\.\d{3})\s+(\d+\.\d{3})  (.+)'
for option, rows in (('--profile', 5), ('--profile=2', 2)):
    run = subprocess.run([shell, option, profiled], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    out = run.stdout.decode()
    lines = run.stderr.decode().splitlines()
    if run.returncode != 0 or out != '55\n' or not lines or not re.fullmatch(r'\s*calls\s+self ms\s+total ms  function', lines[0]):
        failures.append('%s: status %d, stdout %r, stderr %r' % (option, run.returncode, out, lines))
        continue
    table = [re.fullmatch(row, line) for line in lines[1:]]
    if len(table) != rows or not all(table):
        failures.append('%s: %d rows %r, expected %d' % (option, len(table), lines[1:], rows))
        continue
    self_times = [float(match.group(2)) for match in table]
    if self_times != sorted(self_times, reverse=True):
        failures.append('%s: not sorted by self time: %r' % (option, lines[1:]))
    if option == '--profile':
        calls = {match.group(4): int(match.group(1)) for match in table}
        expected = {'fib (%s:1)' % profiled: 177, 'twice (%s:4)' % profiled: 1, '(anonymous) (%s:6)' % profiled: 2,
                    '(native)': 3, '(program) (%s:1)' % profiled: 1}
        if calls != expected:
            failures.append('--profile: calls %r, expected %r' % (calls, expected))
        for match in table:
            if float(match.group(3)) + 0.0015 < float(match.group(2)):
                failures.append('--profile: total below self in %r' % match.group(0))
run = subprocess.run([shell, '--profile=0', profiled], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
if run.returncode != 2 or run.stderr != b'vscript: --profile=N needs a positive number of rows\n':
    failures.append('--profile=0: status %d, stderr %r' % (run.returncode, run.stderr))

if failures:
    sys.exit('\n'.join(failures))
print('debugger test passed')
