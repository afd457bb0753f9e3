#!/usr/bin/env bash
# Both programs without a display: no X server, an X display that nobody
# serves, a Wayland socket that does not exist, an X server that refuses the
# connection. Each says so in French on the standard error and ends with
# status 1 (no abort, no core dump). What needs no window works without one:
# help, version, Sigillum's windowless commands.
source "$(dirname "$0")/lib.sh"
for p in "${SIGILLUM:-}" "${ZONOGRAF:-}"; do
    [ -n "$p" ] || skip "SIGILLUM or ZONOGRAF not set"
    [ -x "$p" ] || fail "not built: $p"
done
command -v Xvfb >/dev/null && command -v xauth >/dev/null || skip "Xvfb or xauth missing"
export XDG_RUNTIME_DIR=$E2E_TMP/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
ulimit -c unlimited # an abort would leave a core here

# An X server that asks for a cookie, and a free display number beside it.
n=$(free_display 140)
libre=$(free_display $((n + 1)))
xauth -q -f "$E2E_TMP/cookies" add ":$n" . "$(mcookie)"
Xvfb ":$n" -auth "$E2E_TMP/cookies" -nolisten tcp -noreset >/dev/null 2>&1 &
E2E_SERVERS+=($!)
for _ in $(seq 50); do XAUTHORITY=$E2E_TMP/cookies xdpyinfo -display ":$n" >/dev/null 2>&1 && break; sleep 0.1; done

# sans_affichage NAME ENV... : each program started with the environment
# changed so (env's arguments) must fail as it should.
sans_affichage() {
    local cas=$1 p nom status
    shift
    for p in "$SIGILLUM" "$ZONOGRAF"; do
        nom=$(basename "$p")
        status=0
        (cd "$E2E_TMP" && timeout 20 env "$@" "$p") >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
        [ "$status" = 1 ] || fail "$nom, $cas: status $status ($(cat "$E2E_TMP/err"))"
        grep -q "^$nom : Aucun affichage : " "$E2E_TMP/err" ||
            fail "$nom, $cas: no French message: $(cat "$E2E_TMP/err")"
        ! grep -qi 'platform plugin\|Reinstalling' "$E2E_TMP/err" ||
            fail "$nom, $cas: Qt's English message: $(cat "$E2E_TMP/err")"
        [ -z "$(find "$E2E_TMP" -maxdepth 1 -name 'core*')" ] || fail "$nom, $cas: a core dump"
    done
}
sans_affichage "ni DISPLAY ni WAYLAND_DISPLAY" -u DISPLAY -u WAYLAND_DISPLAY
sans_affichage "un affichage X que nul ne sert" -u WAYLAND_DISPLAY DISPLAY=":$libre"
sans_affichage "un compositeur Wayland absent" -u DISPLAY WAYLAND_DISPLAY=personne
sans_affichage "Wayland demandé, absent" -u DISPLAY WAYLAND_DISPLAY=personne QT_QPA_PLATFORM=wayland
sans_affichage "un serveur X qui refuse" -u WAYLAND_DISPLAY DISPLAY=":$n" XAUTHORITY=/nonexistent

# What needs no display works without one.
aucun=(env -u DISPLAY -u WAYLAND_DISPLAY)
for p in "$SIGILLUM" "$ZONOGRAF"; do
    "${aucun[@]}" "$p" --version >/dev/null || fail "$p --version without a display"
    "${aucun[@]}" "$p" --help | grep -q '^Utilisation' || fail "$p --help without a display"
done
rond=$(printf 'Sans écran\n' | "${aucun[@]}" "$SIGILLUM" --crypter | "${aucun[@]}" "$SIGILLUM" --decrypter)
[ "$rond" = "Sans écran" ] || fail "the windowless commands without a display: '$rond'"
# Qt's offscreen platform needs no display: Sigillum starts there.
status=0
timeout 3 env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$SIGILLUM" \
    >"$E2E_TMP/out" 2>&1 || status=$?
[ "$status" = 124 ] || fail "Sigillum offscreen ended with $status: $(cat "$E2E_TMP/out")"
echo PASS
