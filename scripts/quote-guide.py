#!/usr/bin/env python3
"""Refreshes the code the embedding guide quotes: every block after a
`<!-- quote: PATH -->` marker line is replaced by PATH's text as it stands."""
import os
import re
import sys

root = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
guide = os.path.join(root, 'docs', 'embedding.md')
text = open(guide, encoding='utf-8').read()


def requote(match):
    path = match.group(1)
    with open(os.path.join(root, path), encoding='utf-8') as quoted:
        return f'<!-- quote: {path} -->\n```{match.group(2)}\n{quoted.read()}```\n'


updated = re.sub(r'<!-- quote: ([^ ]+) -->\n```([a-z]*)\n.*?\n```\n', requote, text, flags=re.S)
if updated != text:
    open(guide, 'w', encoding='utf-8').write(updated)
    print('docs/embedding.md: quotes refreshed')
sys.exit(0)
