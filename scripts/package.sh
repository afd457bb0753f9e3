#!/usr/bin/env bash
# Builds the Debian package of both programs (as root on Debian 12), checks it
# with lintian and, with --install, installs it with apt-get, checks that both
# programs and their desktop files are in place, then removes it again.
#   bash scripts/package.sh [--install]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck disable=SC2086
install_missing $PROGRAM_PACKAGES $SIGILLUM_PACKAGES $ZONOGRAF_PACKAGES qt6-svg-dev dpkg-dev lintian
BUILD=${BUILD_DIR:-$ROOT/build-package}
# The packager's build: the programs and what they install, no test program.
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
(cd "$BUILD" && cpack -G DEB >/dev/null)
deb=$(ls -t "$BUILD"/*.deb | head -n 1)
echo "Package: $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
dpkg -c "$deb"
lintian --no-tag-display-limit "$deb" || true

if [ "${1:-}" = --install ]; then
    apt-get install -y -qq "$deb" >/dev/null
    for f in /usr/bin/sigillum /usr/bin/zonograf /usr/share/applications/fr.ostralune.Sigillum.desktop \
        /usr/share/applications/fr.ostralune.Zonograf.desktop; do
        [ -e "$f" ] || { echo "missing after install: $f" >&2; exit 1; }
    done
    echo "Installed; removing."
    apt-get remove -y -qq sigillum-zonograf >/dev/null
    [ ! -e /usr/bin/sigillum ] || { echo "sigillum left behind" >&2; exit 1; }
    echo "Removed cleanly."
fi
