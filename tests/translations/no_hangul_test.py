#!/usr/bin/env python3
"""No source file under src/ holds Hangul: every Korean text the program shows comes from the
Korean catalogue (translations/quorvane_ko.ts), written in English where it is used.

no_hangul_test.py SOURCE_FOLDER
"""
import pathlib
import sys

HANGUL = [(0x1100, 0x11FF), (0x3130, 0x318F), (0xA960, 0xA97F), (0xAC00, 0xD7AF), (0xD7B0, 0xD7FF)]


def hangul(text):
    return any(lo <= ord(c) <= hi for c in text for lo, hi in HANGUL)


found = []
for path in sorted(pathlib.Path(sys.argv[1]).rglob('*')):
    if path.suffix not in ('.cpp', '.h'):
        continue
    for number, line in enumerate(path.read_text(encoding='utf-8').splitlines(), 1):
        if hangul(line):
            found.append(f'{path}:{number}: {line.strip()}')
if found:
    print('Korean in the sources; mark the English text and put the Korean in the catalogue:')
    print('\n'.join(found))
    sys.exit(1)
