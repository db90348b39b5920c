#!/bin/sh
# Installs what a fresh Debian 12 machine lacks: with "program", what building and running
# the program need; with "tests", also what the tests, the sanitizer build, the fuzz
# targets and the real-window checks need. Skips packages that are present; safe to run
# any number of times.
# Usage: scripts/setup-debian.sh program|tests
set -eu
PROGRAM_PACKAGES="g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libxcb1-dev \
libpugixml-dev zlib1g-dev libpcre2-dev libjpeg62-turbo-dev qt6-qpa-plugins qt6-image-formats-plugins fonts-dejavu-core"
TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev lld \
xvfb xauth xdotool x11-utils imagemagick openbox xclip libreoffice-writer-nogui python3 \
desktop-file-utils shared-mime-info"
case "${1:-}" in
program) PACKAGES="$PROGRAM_PACKAGES" ;;
tests) PACKAGES="$PROGRAM_PACKAGES $TEST_PACKAGES" ;;
*) echo "usage: $0 program|tests" >&2; exit 2 ;;
esac
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
