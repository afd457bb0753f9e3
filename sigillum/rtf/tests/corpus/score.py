#!/usr/bin/env python3
"""Compares the reader's text of every corpus file with the expected text.

    score.py RTFTEXTE [CORPUS_DIR]

RTFTEXTE is the rtftexte tool (build-rtf/sigillum/rtf/tests/rtftexte).
Both texts are normalised the same way: UTF-8, LF line ends, trailing
spaces of each line removed, no trailing empty lines.
"""
import os, subprocess, sys

def normalise(text):
    if text.startswith('\ufeff'):
        text = text[1:]
    text = text.replace('\r\n', '\n').replace('\r', '\n')
    lines = [l.rstrip(' ') for l in text.split('\n')]
    while lines and lines[-1] == '':
        lines.pop()
    return '\n'.join(lines) + ('\n' if lines else '')

def main():
    tool = sys.argv[1]
    corpus = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.abspath(__file__))
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen')
    names = sorted(f[:-4] for f in os.listdir(corpus) if f.endswith('.rtf'))
    good = 0
    for name in names:
        rtf = os.path.join(corpus, name + '.rtf')
        expected = normalise(open(os.path.join(corpus, name + '.txt'), encoding='utf-8').read())
        run = subprocess.run([tool, rtf], capture_output=True, env=env, timeout=60)
        got = normalise(run.stdout.decode('utf-8', errors='replace'))
        ok = run.returncode == 0 and got == expected
        good += ok
        print(('same     ' if ok else 'DIFFERENT') + ' ' + name)
    print(f'{good}/{len(names)} files give the expected text')

main()
