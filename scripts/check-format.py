#!/usr/bin/env python3
"""Checks that C and C++ sources follow .clang-format.

Usage: check-format.py [--fix] [BASE]
Without BASE every tracked source is checked; with BASE (a commit), only the sources changed since
it. --fix rewrites the files instead of reporting them. Generated tables are left alone: their
generators decide their layout. Exits 1 when a file differs, naming it.
"""
import os
import subprocess
import sys

GENERATED = {'core/vunicodetables.cpp', 'engine/regexp/RegExpCaseTable.cpp'}
SUFFIXES = ('.h', '.cpp', '.c')


def sources(root, base):
    if base:
        listed = subprocess.run(['git', 'diff', '--name-only', '--diff-filter=ACMR', base, '--'], cwd=root,
                                capture_output=True, text=True, check=True).stdout.split()
    else:
        listed = subprocess.run(['git', 'ls-files'], cwd=root, capture_output=True, text=True,
                                check=True).stdout.split()
    return [path for path in listed if path.endswith(SUFFIXES) and path not in GENERATED]


def main():
    args = sys.argv[1:]
    fix = '--fix' in args
    args = [a for a in args if a != '--fix']
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
    files = sources(root, args[0] if args else None)
    if not files:
        return 0
    if fix:
        subprocess.run(['clang-format', '-i'] + files, cwd=root, check=True)
        return 0
    differing = []
    for start in range(0, len(files), 200):
        batch = files[start:start + 200]
        result = subprocess.run(['clang-format', '--dry-run', '-Werror'] + batch, cwd=root,
                                capture_output=True, text=True)
        if result.returncode != 0:
            differing.extend(sorted({line.split(':')[0] for line in result.stderr.splitlines()
                                     if ': error:' in line}))
    for path in differing:
        print(f'{path}: not formatted as .clang-format says (scripts/check-format.py --fix)')
    print(f'format: {len(files)} files checked, {len(differing)} differ')
    return 1 if differing else 0


if __name__ == '__main__':
    sys.exit(main())
