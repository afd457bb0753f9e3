#!/usr/bin/env bash
# Time from `bash scripts/run.sh PROGRAM` to the program's window on screen,
# in a fresh clone of this repository (packages already installed), for the
# first run (configure and build) and a second one (nothing to rebuild).
# Run inside a test desktop:
#   bash scripts/with-desktop.sh bash bench/run_premier_lancement.sh [sigillum|zonograf] [COMMIT]
set -euo pipefail
program=${1:-sigillum}
commit=${2:-HEAD}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
clone=$(mktemp -d /tmp/run-clone.XXXXXX)
trap 'rm -rf "$clone"' EXIT
git clone -q "$here" "$clone"
git -C "$clone" checkout -q "$commit"
case "$program" in
    sigillum) title='^Sigillum$' ;;
    zonograf) title='^Zonograf$' ;; # shown at start without a notification area only
    *) echo "usage: $0 [sigillum|zonograf] [COMMIT]" >&2; exit 2 ;;
esac

lancer() {
    local debut pid
    debut=$(date +%s.%N)
    bash "$clone/scripts/run.sh" "$program" >"$clone/run.log" 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || { cat "$clone/run.log"; exit 1; }
        sleep 0.05
    done
    echo "$1: $(awk "BEGIN { printf \"%.2f\", $(date +%s.%N) - $debut }") s to the window"
    pkill -f "/$program/$program\$" || true
    wait "$pid" 2>/dev/null || true
}
lancer "first run"
lancer "second run"
