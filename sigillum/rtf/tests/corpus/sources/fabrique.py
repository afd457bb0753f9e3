#!/usr/bin/env python3
"""Writes the hand-made files of the RTF corpus and their expected texts.

    python3 fabrique.py [--verifier] [NAME ...]

Each file is written the way one program writes RTF (its header words, font
table, group shapes, line ends, code pages), with texts of our own. The
bytes of text outside ASCII are computed here with Python's codecs, so that
every \\'hh and every \\uN is right for the code page the file declares.
Without arguments every file is written into the corpus folder (the parent
of this one); with names, only those. --verifier writes nothing and reports
any file that differs from what this script makes.
"""
import os
import sys

sys.dont_write_bytecode = True
import ecrivains  # noqa: E402

CORPUS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main(arguments):
    verifier = '--verifier' in arguments
    noms = [a for a in arguments if not a.startswith('--')]
    fichiers = ecrivains.tous()
    inconnus = [n for n in noms if n not in fichiers]
    if inconnus:
        sys.exit('unknown: ' + ', '.join(inconnus))
    differents = 0
    for nom, fabriquer in sorted(fichiers.items()):
        if noms and nom not in noms:
            continue
        rtf, texte = fabriquer()
        attendu = texte.encode('utf-8')
        for extension, contenu in (('.rtf', rtf), ('.txt', attendu)):
            chemin = os.path.join(CORPUS, nom + extension)
            if verifier:
                ancien = open(chemin, 'rb').read() if os.path.exists(chemin) else None
                if ancien != contenu:
                    print('differs: ' + nom + extension)
                    differents += 1
            else:
                with open(chemin, 'wb') as f:
                    f.write(contenu)
    if verifier:
        print(f'{differents} file(s) differ')
        sys.exit(1 if differents else 0)


if __name__ == '__main__':
    main(sys.argv[1:])
