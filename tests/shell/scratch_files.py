"""What the shell tests share: the shell and a scratch folder from the command line
(SHELL SCRATCH_DIR), and writing files there."""
import os
import sys

shell = sys.argv[1]
scratch = sys.argv[2]
os.makedirs(scratch, exist_ok=True)


def write(name, text):
    """Writes `text` to the scratch file `name` and answers its path."""
    path = os.path.join(scratch, name)
    with open(path, 'w') as f:
        f.write(text)
    return path
