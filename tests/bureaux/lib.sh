# Shared by the scenarios over desktops (bz_*.sh beside this file): each runs
# inside the desktop that scripts/with-bureau.sh started, named by BUREAU, and
# drives it through that desktop's adapter (BUREAU.sh beside this file), whose
# functions every scenario may call:
#   bureau_lancer PLATEFORME CMD...   a client in the background on "wayland"
#                                     or "xcb" (the desktop's X server or its
#                                     Xwayland); sets APP_PID, output in app.log
#   bureau_pointer X Y                the pointer to a desktop point (logical)
#   bureau_bouton ACTION [BOUTON]     ACTION down|up|click, BOUTON left|right|middle
#   bureau_touche NOM...              keys (Return, Escape, Tab, a character)
#   bureau_taper TEXTE                text typed in the focused window
#   bureau_photo FICHIER.png          the whole desktop in device pixels, no pointer
#   bureau_fenetres                   "x y largeur hauteur titre" a visible window
#   bureau_ecrans                     "nom x y largeur hauteur echelle" a monitor
#                                     (logical coordinates)
#   bureau_presse_papiers [TYPE]      the clipboard's content of that MIME type
#                                     (text/plain unless given), read by
#                                     another program of the desktop
#   bureau_icone clic|menu|milieu     the program's notification-area icon
#                                     clicked as the desktop's own host does
# The X harness's start, wait_exit, still_running, fail and skip are reused.
# shellcheck source=../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
E2E_NAME=$(basename "${BASH_SOURCE[1]:-$0}" .sh)_${BUREAU:-}
[ -n "${BUREAU:-}" ] || skip "no desktop named (BUREAU)"
[ -n "${BUREAU_DIR:-}" ] || skip "no $BUREAU desktop running (run under scripts/with-bureau.sh $BUREAU)"
# Sanitizer builds: leaks of system libraries are not the programs', those of
# Qt's Wayland platform among them (whole stacks, so that the suppressions see
# which library allocated).
LSAN_OPTIONS=suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/../wayland" && pwd)/lsan.supp
export LSAN_OPTIONS ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0
# shellcheck source=/dev/null
source "$(dirname "${BASH_SOURCE[0]}")/$BUREAU.sh"
# shellcheck source=commun.sh
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"

# screenshot NAME : the whole desktop, into E2E_SHOTS (used by fail).
screenshot() { bureau_photo "$E2E_SHOTS/$E2E_NAME-$1.png" 2>/dev/null || true; }
