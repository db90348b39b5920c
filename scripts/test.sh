#!/bin/sh
# Builds from scratch (when needed) and runs every test.
# Usage: scripts/test.sh [build-dir] [extra cmake options...]
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup-debian.sh tests
BUILD="${1:-build}"
[ $# -gt 0 ] && shift
JOBS="$(nproc)"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_WERROR=ON "$@"
cmake --build "$BUILD" -j "$JOBS"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD" --no-tests=error --output-on-failure -j "$JOBS" --timeout 1200
