#!/usr/bin/env bash
# The windowless commands against xxd, side by side in the same run, on a
# text of MEGABYTES (accents, emoji and line breaks; default 100):
#   --crypter of the text            against  xxd -p of the text
#   --decrypter of its ciphertext    against  xxd -r -p of the text's hex dump
# The two commands of a pair run in turn, RUNS times (default 5); each line
# gives the median wall seconds (min and max), the median peak memory, and
# the median of the ratios pair by pair. Outputs go to /dev/null; one round
# trip through files checks the result. A ciphertext over the bound of 1 GiB
# cannot be read: --decrypter then takes the ciphertext of the largest text
# under it (about 340 MB), and xxd the hex dump of that same text.
#   bash bench/sigillum_filtre.sh build/sigillum/sigillum [MEGABYTES]
set -euo pipefail
sigillum=${1:?usage: $0 SIGILLUM [MEGABYTES]}
mo=${2:-100}
runs=${RUNS:-5}
command -v xxd >/dev/null || { echo "xxd is needed (Debian: xxd)" >&2; exit 1; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/filtre.XXXXXX")
trap 'rm -rf "$dir"' EXIT

# A 10 MB pattern (accents, emoji), written once; text FILE MEGABYTES : a text
# of about that size (whole lines), the pattern repeated.
python3 "$(dirname "$0")/texte.py" "$dir/motif" 10 --par-ligne 12 \
    --mots chiffre été garçon œuvre naïve texte € ligne 😀 Sigillum
text() {
    local i
    for ((i = 0; i < ($2 + 9) / 10; i++)); do cat "$dir/motif"; done >"$1"
}

# mesure NAME COMMAND... : appends "seconds kilobytes" of one run to $dir/NAME.
mesure() {
    local nom=$1
    shift
    /usr/bin/time -o "$dir/une" -f "%e %M" "$@" >/dev/null 2>"$dir/err" || {
        echo "$nom failed: $(cat "$dir/err")" >&2
        exit 1
    }
    cat "$dir/une" >>"$dir/$nom"
}

# median COLUMN FILE
median() { sort -n -k"$1" "$2" | awk -v c="$1" '{v[NR] = $c} END {print v[int((NR + 1) / 2)]}'; }

# pair LABEL_A LABEL_B (commands in A and B arrays): RUNS runs in turn, then the summary.
pair() {
    rm -f "$dir/a" "$dir/b" "$dir/r"
    local i
    for ((i = 0; i < runs; i++)); do
        mesure a "${A[@]}"
        mesure b "${B[@]}"
        paste "$dir/a" "$dir/b" | tail -n 1 | awk '{printf "%.3f\n", $1 / $3}' >>"$dir/r"
    done
    for x in a b; do
        local label=$1
        [ "$x" = b ] && label=$2
        printf '%-34s %6.2f s (%.2f to %.2f)  peak %5d MB\n' "$label" "$(median 1 "$dir/$x")" \
            "$(sort -n "$dir/$x" | head -n 1 | cut -d' ' -f1)" \
            "$(sort -n "$dir/$x" | tail -n 1 | cut -d' ' -f1)" $(($(median 2 "$dir/$x") / 1024))
    done
    printf '%-34s %6.2f (median of %d pairs; below 1: Sigillum faster)\n' "ratio" \
        "$(median 1 "$dir/r")" "$runs"
}

text "$dir/texte" "$mo"
echo "text: $(stat -c %s "$dir/texte") bytes, $runs runs a command"
A=("$sigillum" --crypter "$dir/texte") B=(xxd -p "$dir/texte")
pair "sigillum --crypter ($mo MB text)" "xxd -p (same text)"

# The decryption's text: the same, or the largest whose ciphertext fits.
clair=$dir/texte
if ((3 * $(stat -c %s "$dir/texte") + 64 > 1 << 30)); then
    clair=$dir/texte340
    text "$clair" 340
fi
"$sigillum" --crypter "$clair" >"$dir/chiffre"
xxd -p "$clair" >"$dir/hex"
echo "ciphertext: $(stat -c %s "$dir/chiffre") bytes, of a text of $(stat -c %s "$clair") bytes"
A=("$sigillum" --decrypter "$dir/chiffre") B=(xxd -r -p "$dir/hex")
pair "sigillum --decrypter (ciphertext)" "xxd -r -p (hex dump of its text)"

"$sigillum" --decrypter "$dir/chiffre" >"$dir/retour"
cmp -s "$clair" "$dir/retour" || { echo "the round trip differs" >&2; exit 1; }
