#!/bin/sh
# Installs what a fresh Debian 12 machine lacks to build and test the program.
# Skips packages that are present; safe to run any number of times.
set -eu
PACKAGES="g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libpugixml-dev zlib1g-dev \
libpcre2-dev libjpeg62-turbo-dev libgtest-dev libgmock-dev libbenchmark-dev clang \
libclang-rt-14-dev ccache fonts-dejavu-core qt6-qpa-plugins xvfb xauth xdotool x11-utils imagemagick \
libreoffice-writer-nogui libxcb1-dev"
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
