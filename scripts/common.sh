# Shared by run.sh and test.sh: installs what is missing and builds.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build}

BUILD_PACKAGES="cmake g++ make qt6-base-dev qt6-translations-l10n libjpeg62-turbo-dev
  libgl-dev libbenchmark-dev fonts-dejavu-core fonts-liberation2 libxcb1-dev
  libxcb-shm0-dev qt6-svg-dev pkg-config libwayland-dev"
TEST_PACKAGES="xvfb xauth xdotool xclip x11-utils x11-xserver-utils openbox wmctrl imagemagick
  trayer poppler-utils desktop-file-utils appstream
  cups printer-driver-cups-pdf libjpeg-turbo-progs pandoc"
# The headless Wayland desktop of tests/wayland/session.sh (scripts/with-wayland.sh).
WAYLAND_PACKAGES="sway swaybg grim xdg-desktop-portal xdg-desktop-portal-wlr pipewire dbus-daemon
  systemd python3-dbus python3-gi qt6-wayland wl-clipboard x11-xkb-utils"

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
    fi
}

build_all() {
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$BUILD" -j"$(nproc)"
}
