#!/usr/bin/env bash
# Installs what one program needs, builds that program alone (no tests, no
# benchmarks, nothing of the other program) and starts it; the arguments after
# the program's name are its own.
#   bash scripts/run.sh sigillum [FICHIER]
#   bash scripts/run.sh zonograf
# Its build folder is build-<program>; a later run only rebuilds what changed.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program=${1:-sigillum}
case "$program" in
    sigillum) packages=$SIGILLUM_PACKAGES other=ZONOGRAF ;;
    zonograf) packages=$ZONOGRAF_PACKAGES other=SIGILLUM ;;
    *) echo "usage: $0 [sigillum|zonograf] [arguments of the program]" >&2; exit 2 ;;
esac
shift $(($# > 0 ? 1 : 0))
# shellcheck disable=SC2086
install_missing $PROGRAM_PACKAGES $packages
BUILD=${BUILD_DIR:-$ROOT/build-$program}
# Configured once; the build itself reruns CMake when a CMakeLists changes.
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    # Ninja: a later run with nothing to rebuild checks the build in a tenth of a second.
    cmake -G Ninja -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
        -DBUILD_BENCHMARKS=OFF "-DBUILD_$other=OFF" >/dev/null
fi
cmake --build "$BUILD" -j"$(nproc)" --target "$program"
exec "$BUILD/$program/$program" "$@"
