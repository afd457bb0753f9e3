#!/usr/bin/env bash
# Installs what is missing, builds, and starts one program: sigillum (default) or zonograf.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program=${1:-sigillum}
case "$program" in
    sigillum | zonograf) ;;
    *) echo "usage: $0 [sigillum|zonograf]" >&2; exit 2 ;;
esac
# shellcheck disable=SC2086
install_missing $BUILD_PACKAGES
build_all
exec "$BUILD/$program/$program"
