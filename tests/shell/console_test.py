#!/usr/bin/env python3
"""Drives the interactive console through a pseudo-terminal: incomplete input gets the secondary
prompt and is kept until it can be evaluated; completion values and uncaught exceptions are
printed and the console keeps going, also after the interrupt key ended a runaway evaluation."""
import os
import pty
import select
import signal
import sys
import termios
import time

shell = sys.argv[1]
# With line editing built in, the up arrow brings back the previous line.
editing = '--editing' in sys.argv[2:]
pid, fd = pty.fork()
if pid == 0:
    # A test run started in the background inherits an ignored interrupt key; the console must see it.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    os.execv(shell, [shell])

output = b''


def read_until(needle, timeout=10.0):
    global output
    deadline = time.monotonic() + timeout
    while needle not in output:
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            sys.exit('timed out waiting for %r; output so far:\n%s' % (needle, output.decode('utf-8', 'replace')))
        ready, _, _ = select.select([fd], [], [], remaining)
        if ready:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            output += chunk


def send(line):
    os.write(fd, line.encode('utf-8') + b'\n')


read_until(b'> ')
send('var x =')              # incomplete: the console asks for more
read_until(b'... ')
send('40 + 1;')
read_until(b'> ', timeout=10.0)
send('x + 1')
read_until(b'42')
send('function f() {')
read_until(b'... ')
send('  return "inner"; }')
send('f()')
read_until(b'inner')
send('null.property')
read_until(b'Uncaught exception at line 1')
send('"still " + "running"')
read_until(b'still running')
if editing:
    send('6 * 7 + "!"')
    read_until(b'42!')
    before = output.count(b'42!')
    os.write(fd, b'\x1b[A\n')      # recall and run the line again
    deadline = time.monotonic() + 10
    while output.count(b'42!') < before + 1 and time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.2)
        if ready:
            output += os.read(fd, 4096)
    # The recalled line is echoed and its value printed once more.
    if output.count(b'42!') < before + 1:
        sys.exit('history recall did not re-run the line; output:\n%s' % output.decode('utf-8', 'replace'))
# The interrupt key ends a runaway evaluation, not the console.
# The key is sent once the loop runs (the text it prints is not in the echoed line), since at the
# prompt it would end the console.
send('print("loo" + "ping"); while (true) {}')
read_until(b'looping')
time.sleep(0.2)
os.write(fd, b'\x03')
read_until(b'evaluation interrupted')
send('"after " + "interrupt"')
read_until(b'after interrupt')
# End of input ends the console. With line editing the key waits until the editor has taken the
# terminal out of line mode: typed ahead before that, the terminal turns it into a plain byte.
if editing:
    deadline = time.monotonic() + 10
    while termios.tcgetattr(fd)[3] & termios.ICANON:
        if time.monotonic() > deadline:
            sys.exit('the line editor did not take the terminal out of line mode')
        time.sleep(0.01)
os.write(fd, b'\x04')
# Whatever the console writes on its way out (a sanitizer's report, say) is read, so that a full
# terminal buffer cannot keep it from ending.
deadline = time.monotonic() + 20
ended = 0
while not ended:
    if time.monotonic() > deadline:
        os.kill(pid, signal.SIGKILL)
        sys.exit('console did not end after end of input; output:\n%s' % output.decode('utf-8', 'replace'))
    ready, _, _ = select.select([fd], [], [], 0.2)
    chunk = b''
    if ready:
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            pass
        output += chunk
    if not chunk:
        ended, status = os.waitpid(pid, os.WNOHANG)
if os.waitstatus_to_exitcode(status) != 0:
    sys.exit('console exited with status %d; output:\n%s'
             % (os.waitstatus_to_exitcode(status), output.decode('utf-8', 'replace')))
print('console test passed')
