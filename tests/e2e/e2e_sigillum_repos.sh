#!/usr/bin/env bash
# An idle editor uses no CPU, whatever its panes hold: after "Crypter" on a
# text of 1 MB (a ciphertext of about 3 million characters, one line), with
# the caret blinking in the result pane, the process uses less than 1 % of a
# core over 10 s (its CPU time read from /proc/PID/stat). The ciphertext
# copied from the pane is the one line.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sigillum.sh"
need_desktop

# cpu_ticks : the CPU time of APP_PID so far, in clock ticks.
cpu_ticks() {
    local f
    read -r -a f <"/proc/$APP_PID/stat"
    echo $((f[13] + f[14]))
}
hz=$(getconf CLK_TCK)

# About 1 MB of lines of words.
for i in $(seq 15000); do echo "ligne $i du texte clair, des mots et encore des mots"; done \
    >"$E2E_TMP/clair.txt"
# Its codes: each line break read as CR LF.
codes=$(($(stat -c %s "$E2E_TMP/clair.txt") + $(wc -l <"$E2E_TMP/clair.txt")))

sigillum_start
open_file "$E2E_TMP/clair.txt"
menu executer c
d=$(wait_new_window '^Demande de mot de passe$')
keys "$d" Return
close_message '^Sigillum$' 30
click_at "$MAIN" $RESULTAT_XY
screenshot resultat

# The panes are laid out in the background after a command: wait for the
# process to settle (a second below 1 %), for at most a minute.
end=$((SECONDS + 60))
while :; do
    a=$(cpu_ticks)
    sleep 1
    (($(cpu_ticks) - a <= hz / 100)) && break
    ((SECONDS < end)) || fail "the editor never settles: $(($(cpu_ticks) - a)) ticks in a second"
done
a=$(cpu_ticks)
sleep 10
used=$(($(cpu_ticks) - a))
echo "CPU over 10 s with the caret in a pane of a 3 M-character line: $used ticks at $hz Hz"
((used * 100 < hz * 10)) || fail "$used ticks of CPU in 10 s idle (1 % is $((hz / 10)))"

# The line is whole for a copy (which takes a moment for 3 M characters).
click_at "$MAIN" $RESULTAT_XY
keys "$MAIN" ctrl+a ctrl+c
end=$((SECONDS + 10))
until chiffre=$(clipboard 2>/dev/null) && [ -n "$chiffre" ]; do
    ((SECONDS < end)) || fail "nothing copied"
    sleep 0.5
done
[ "$(printf '%s' "$chiffre" | wc -l)" = 0 ] || fail "the ciphertext is copied as several lines"
[ ${#chiffre} = $((64 + 3 * codes)) ] || fail "ciphertext of ${#chiffre} characters for $codes"
menu fichier q
save_prompt_answer alt+n
wait_exit 5
echo PASS
