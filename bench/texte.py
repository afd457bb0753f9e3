#!/usr/bin/env python3
"""Writes a text of about MEGABYTES (whole lines, 10^6 bytes each) to OUT:
lines of words drawn at random, always from the same seed, so that a bench
reads the same text from one run to the next.

    python3 bench/texte.py OUT MEGABYTES [--par-ligne N] [--mots MOT...]
"""
import argparse
import random

MOTS = ["chiffre", "été", "garçon", "œuvre", "naïve", "texte", "ligne", "Sigillum"]

arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
arguments.add_argument("sortie")
arguments.add_argument("megaoctets", type=int)
arguments.add_argument("--par-ligne", type=int, default=10, help="words a line (10)")
arguments.add_argument("--mots", nargs="+", default=MOTS, help="the words drawn")
a = arguments.parse_args()

random.seed(7)
taille, lignes, n = a.megaoctets * 1000 * 1000, [], 0
while n < taille:
    ligne = " ".join(random.choice(a.mots) for _ in range(a.par_ligne))
    lignes.append(ligne)
    n += len(ligne.encode()) + 1
with open(a.sortie, "w", encoding="utf-8") as sortie:
    sortie.write("\n".join(lignes) + "\n")
