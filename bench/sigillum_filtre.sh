#!/usr/bin/env bash
# Throughput of the windowless commands on 10 MB of text (accents, emoji and
# line breaks): --crypter of the text, then --decrypter of its ciphertext,
# each run five times; wall and CPU seconds and peak memory of each run.
#   bash bench/sigillum_filtre.sh build/sigillum/sigillum [MEGABYTES]
set -euo pipefail
sigillum=${1:?usage: $0 SIGILLUM [MEGABYTES]}
mo=${2:-10}
dir=$(mktemp -d /tmp/filtre.XXXXXX)
trap 'rm -rf "$dir"' EXIT
python3 - "$dir/texte" "$mo" <<'PY'
import random, sys
random.seed(7)
mots = ["chiffre", "été", "garçon", "œuvre", "naïve", "texte", "€", "ligne", "😀", "Sigillum"]
taille, lignes = int(sys.argv[2]) * 1000 * 1000, []
n = 0
while n < taille:
    ligne = " ".join(random.choice(mots) for _ in range(12))
    lignes.append(ligne)
    n += len(ligne.encode()) + 1
open(sys.argv[1], "w").write("\n".join(lignes) + "\n")
PY
"$sigillum" --crypter "$dir/texte" >"$dir/chiffre"
echo "text: $(stat -c %s "$dir/texte") bytes; ciphertext: $(stat -c %s "$dir/chiffre") bytes"
for mode in crypter decrypter; do
    entree=$dir/texte
    [ "$mode" = decrypter ] && entree=$dir/chiffre
    for _ in 1 2 3 4 5; do
        /usr/bin/time -f "--$mode: %e s wall, %U s user, %S s system, %M KB peak" \
            "$sigillum" "--$mode" "$entree" >"$dir/sortie"
    done
done
cmp -s "$dir/texte" "$dir/sortie" || { echo "the round trip differs" >&2; exit 1; }
