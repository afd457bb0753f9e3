# Shared by run.sh and test.sh: installs what is missing and builds.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build}

# What each program needs to build and run; BUILD_PACKAGES builds everything
# (both programs, the icons, the tests' and the benchmarks' libraries).
PROGRAM_PACKAGES="cmake g++ make ninja-build pkg-config qt6-base-dev qt6-translations-l10n libgl-dev
  libxcb1-dev fonts-dejavu-core fonts-liberation2"
SIGILLUM_PACKAGES=""
ZONOGRAF_PACKAGES="libjpeg62-turbo-dev libxcb-shm0-dev libxcb-randr0-dev libxcb-xinput-dev libxcb-xfixes0-dev
  libwayland-dev qt6-base-private-dev"
BUILD_PACKAGES="$PROGRAM_PACKAGES $SIGILLUM_PACKAGES $ZONOGRAF_PACKAGES libbenchmark-dev qt6-svg-dev"
TEST_PACKAGES="xvfb xauth xdotool xclip x11-utils x11-xserver-utils openbox wmctrl imagemagick
  trayer poppler-utils desktop-file-utils appstream
  cups printer-driver-cups-pdf libjpeg-turbo-progs pandoc at-spi2-core python3-pyatspi"
# The headless Wayland desktop of tests/wayland/session.sh (scripts/with-wayland.sh).
WAYLAND_PACKAGES="sway swaybg grim xdg-desktop-portal xdg-desktop-portal-wlr pipewire dbus-daemon
  systemd python3-dbus python3-gi qt6-wayland wl-clipboard x11-xkb-utils"
# The desktops of scripts/with-bureau.sh (tests/bureaux/NAME.sh), each run
# apart with its own scenarios.
BUREAUX="gnome plasma xfce"
# GNOME: without its recommends (a display manager, control centre...).
GNOME_PACKAGES="gnome-shell mutter xdg-desktop-portal-gnome xdg-desktop-portal-gtk xwayland
  libgl1-mesa-dri libegl-mesa0 dconf-cli libglib2.0-bin pipewire wireplumber python3-dbus python3-gi
  wl-clipboard imagemagick"
# Plasma 5.27: without its recommends as well (qtwayland5: kded5 and
# plasmashell abort without Qt 5's Wayland platform).
PLASMA_PACKAGES="kwin-wayland plasma-workspace plasma-desktop plasma-workspace-wayland
  xdg-desktop-portal-kde kde-spectacle qtwayland5 xwayland dbus-daemon python3-dbus x11-utils
  wl-clipboard imagemagick"
# XFCE: Xorg with the dummy card (one output a monitor), xfwm4, the panel;
# without their recommends.
XFCE_PACKAGES="xserver-xorg-core xserver-xorg-video-dummy xfwm4 xfce4-panel"

# install_missing [--no-install-recommends] PACKAGE...
install_missing() {
    local installed missing=() p options=()
    if [ "${1:-}" = --no-install-recommends ]; then
        options=("$1")
        shift
    fi
    # One query for all; a package unknown to dpkg is simply not listed.
    installed=" $(dpkg-query -W -f='${Status} ${Package}\n' "$@" 2>/dev/null |
        awk '$3 == "installed" { printf "%s ", $4 }' || true) "
    for p in "$@"; do
        [[ $installed == *" $p "* ]] || missing+=("$p")
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        if [ -z "${APT_UPDATED:-}" ]; then
            apt-get update -qq
            APT_UPDATED=1
        fi
        # Hundreds of packages for the test desktops: dpkg need not sync each
        # file (a crash during the install means installing again anyway).
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o Dpkg::Options::=--force-unsafe-io \
            "${options[@]}" "${missing[@]}" >/dev/null
    fi
}

# Builds everything: both programs, the tests and the benchmarks.
build_all() {
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SIGILLUM=ON \
        -DBUILD_ZONOGRAF=ON -DBUILD_TESTING=ON -DBUILD_BENCHMARKS=ON "$@" >/dev/null
    cmake --build "$BUILD" -j"$(nproc)"
}
