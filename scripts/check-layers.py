#!/usr/bin/env python3
"""Checks the include graph against the layering.

Every source and header under the layer folders is read; each quoted or angled include that
resolves to a file of another layer must be an edge of LAYERS, or be listed in EXCEPTIONS.
Includes are resolved the way the build resolves them: the including file's folder first, then
the engine's include folders in order. Includes that resolve to nothing in the tree (the standard
library, generated files) are not checked.

Usage: check-layers.py [source-root]. Exits 1, naming file, line and rule, on a broken edge.
"""
import os
import re
import sys

# The layering, bottom up: each layer and the layers it may include. support and core are at the
# bottom, the regular-expression engine stands apart, the engine's parts follow the road from
# text to running code over the runtime, and the bridge, the embedding interface and the tools
# sit on top.
LAYERS = {
    'support': ('support', ()),
    'core': ('core', ()),
    'regexp': ('engine/regexp', ()),
    'runtime': ('engine/runtime', ('support', 'core', 'regexp')),
    'parser': ('engine/parser', ('support', 'core', 'runtime')),
    'debugger': ('engine/debugger', ('support', 'runtime', 'parser', 'bytecode')),
    'bytecode': ('engine/bytecode', ('support', 'runtime', 'parser')),
    'bytecompiler': ('engine/bytecompiler', ('support', 'runtime', 'parser', 'bytecode')),
    'interpreter': ('engine/interpreter', ('support', 'core', 'runtime', 'parser', 'bytecode', 'debugger')),
    'profiler': ('engine/profiler', ('support', 'runtime', 'bytecode', 'interpreter')),
    'checker': ('checker', ('core',)),
    'bridge': ('bridge', ('support', 'core', 'runtime', 'parser', 'bytecode', 'interpreter', 'debugger')),
    'api': ('api', ('support', 'core', 'regexp', 'runtime', 'parser', 'bytecode', 'bytecompiler',
                    'interpreter', 'debugger', 'profiler', 'checker', 'bridge')),
    'tools': ('tools', ('support', 'core', 'regexp', 'runtime', 'parser', 'bytecode', 'bytecompiler',
                        'interpreter', 'debugger', 'profiler', 'checker', 'bridge', 'api')),
}

# Known edges against the layering: (from layer, to layer, including file or None for any, reason).
EXCEPTIONS = [
    ('runtime', 'interpreter', None, 'built-ins call script functions; the global data owns the interpreter and register file'),
    ('runtime', 'bytecode', None, 'function and global objects hold executables, code blocks and scope chains'),
    ('runtime', 'parser', None, 'eval, the Function constructor and the global data parse source text'),
    ('runtime', 'debugger', None, 'calls, the Function constructor and the global object report to an attached debugger'),
    ('parser', 'bytecode', 'engine/parser/Nodes.h', 'operator nodes carry the instruction they compile to'),
    ('parser', 'debugger', 'engine/parser/Parser.cpp', 'the parser reports each parsed source to the debugger'),
    ('bytecode', 'bytecompiler', 'engine/bytecode/Executable.cpp', 'executables compile themselves on first use'),
    ('interpreter', 'profiler', None, 'the dispatch loop keeps the profiling notification points'),
    ('bridge', 'api', None, "the bridge works on the embedding interface's private state by design"),
]

# The folders the build searches, in order, after the including file's own folder.
SEARCH = ['', 'api', 'support', 'engine/runtime', 'engine/parser', 'engine/bytecode',
          'engine/bytecompiler', 'engine/interpreter', 'engine/regexp', 'engine/debugger', 'checker',
          'bridge', 'engine/profiler', 'core']

SOURCE = re.compile(r'\.(h|hpp|c|cpp|def|inc)$')
INCLUDE = re.compile(r'\s*#\s*include\s*[<"]([^>"]+)[>"]')


def layer_of(path):
    best = None
    for name, (folder, _) in LAYERS.items():
        if path.startswith(folder + '/') and (best is None or len(folder) > len(LAYERS[best][0])):
            best = name
    return best


def resolve(root, including, target):
    for folder in [os.path.dirname(including)] + SEARCH:
        candidate = os.path.normpath(os.path.join(folder, target))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    failures = []
    used = set()
    for layer, (folder, _) in sorted(LAYERS.items()):
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not SOURCE.search(name):
                    continue
                path = os.path.relpath(os.path.join(directory, name), root)
                if layer_of(path) != layer:
                    continue
                with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = resolve(root, path, match.group(1))
                        to = layer_of(target) if target else None
                        if to is None or to == layer or to in LAYERS[layer][1]:
                            continue
                        known = [i for i, (a, b, f, _) in enumerate(EXCEPTIONS)
                                 if a == layer and b == to and f in (None, path)]
                        if known:
                            used.update(known)
                            continue
                        failures.append(f'{path}:{number}: includes {match.group(1)} ({target}): '
                                        f'{layer} may not include {to}')
    for i, (a, b, f, _) in enumerate(EXCEPTIONS):
        if i not in used:
            print(f'note: the exception {a} -> {b}' + (f' in {f}' if f else '') + ' is no longer needed')
    for failure in failures:
        print(failure)
    if failures:
        print(f'{len(failures)} include(s) against the layering (table in scripts/check-layers.py)')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
