#!/usr/bin/env bash
# Starting Sigillum with a large text file named on the command line, on the
# X server of the test desktop: how long after the start its window is on the
# screen drawn (not black), and how long until the input pane shows the text,
# each run three times. Screenshots every 50 ms decide both.
#   bash scripts/with-desktop.sh bash bench/sigillum_demarrage.sh build/sigillum/sigillum [MEGABYTES]
set -euo pipefail
sigillum=${1:?usage: $0 SIGILLUM [MEGABYTES]}
mo=${2:-100}
command -v import >/dev/null || { echo "ImageMagick's import is needed" >&2; exit 1; }
dir=$(mktemp -d /tmp/demarrage.XXXXXX)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
python3 "$(dirname "$0")/texte.py" "$dir/texte.txt" "$mo"
echo "text: $(stat -c %s "$dir/texte.txt") bytes"

# mesure WINDOW FX [GEOMETRY] : a measure of the window's picture, or of a
# part of it (WxH+X+Y): mean (0 black, 1 white) or standard_deviation.
mesure() {
    import -window "$1" "$dir/ecran.png" 2>/dev/null || { echo 0; return; }
    convert "$dir/ecran.png" ${3:+-crop "$3"} -format "%[fx:$2]" info: 2>/dev/null || echo 0
}

for essai in 1 2 3; do
    debut=$(date +%s%N)
    "$sigillum" "$dir/texte.txt" >/dev/null 2>&1 &
    pid=$!
    fenetre= dessinee= texte=
    while [ -z "$texte" ]; do
        now=$((($(date +%s%N) - debut) / 1000000))
        ((now < 60000)) || { echo "no text after 60 s" >&2; exit 1; }
        if [ -z "$fenetre" ]; then
            fenetre=$(xdotool search --onlyvisible --pid "$pid" --name '^Sigillum$' 2>/dev/null |
                head -n 1) || true
        elif [ -z "$dessinee" ]; then
            # A window not drawn yet is black.
            awk -v m="$(mesure "$fenetre" mean)" 'BEGIN { exit !(m > 0.2) }' && dessinee=$now
        else
            # The empty input pane is of one colour; lines of text are not.
            awk -v m="$(mesure "$fenetre" standard_deviation 400x100+30+100)" \
                'BEGIN { exit !(m > 0.05) }' && texte=$now
        fi
        sleep 0.05
    done
    echo "run $essai: window drawn after $dessinee ms, text shown after $texte ms"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
done
