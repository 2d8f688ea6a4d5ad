#!/usr/bin/env python3
"""Holds the README to the scripts and presets it tells a user to run.

Every script it names must exist, and one that states its arguments in a "Usage:" line of its
header must be given there with those arguments (so a user can run it as written). Every preset it
names with --preset must be one of CMakePresets.json's.
Usage: check-readme.py SOURCE_DIR [README]
"""
import json
import re
import sys
from pathlib import Path

source = Path(sys.argv[1])
readme_path = Path(sys.argv[2]) if len(sys.argv) > 2 else source / 'README.md'
# Line breaks and indents inside a `span` are only where the text was wrapped.
readme = ' '.join(readme_path.read_text(encoding='utf-8').split())
faults = []


def usage_of(script):
    """The synopsis a script's header states after "Usage:", with its continuation lines."""
    lines = script.read_text(encoding='utf-8').splitlines()[:20]
    for number, line in enumerate(lines):
        found = re.search(r'Usage:\s*(.*)', line)
        if not found:
            continue
        # What follows two blanks is a remark, such as "(e.g. run)".
        words = [re.split(r'\s{2,}', found.group(1).strip())[0]]
        for more in lines[number + 1:]:
            rest = re.sub(r'^\s*(#|//)?\s*', '', more)
            if not rest.startswith('['):
                break
            words.append(rest)
        synopsis = ' '.join(' '.join(words).split())
        synopsis = re.sub(r'^node\s+', '', synopsis)
        # The synopsis names the script by its path or by its file name alone.
        return re.sub(r'^(\S*/)?' + re.escape(script.name), '', synopsis).strip()
    return None


named = sorted(set(re.findall(r'\b((?:scripts|bench)/[\w./-]+\.(?:sh|mjs|py))\b', readme)))
if not named:
    faults.append('the README names no script at all')
for name in named:
    script = source / name
    if not script.is_file():
        faults.append(f'{name}: named in the README, but there is no such file')
        continue
    arguments = usage_of(script)
    if arguments and f'{name} {arguments}' not in readme:
        faults.append(f'{name}: the README never gives it as "{name} {arguments}"')

presets = json.loads((source / 'CMakePresets.json').read_text(encoding='utf-8'))
known = {preset['name'] for kind, listed in presets.items() if kind.endswith('Presets') for preset in listed}
for preset in sorted(set(re.findall(r'--preset[ =]([\w-]+)', readme))):
    if preset not in known:
        faults.append(f'--preset {preset}: named in the README, but CMakePresets.json has no such preset')

for fault in faults:
    print(f'FAIL: {fault}', file=sys.stderr)
if faults:
    sys.exit(1)
print(f'README: {len(named)} scripts exist and are given with their arguments; its presets exist')
