#!/bin/sh
# Builds the program and starts it.
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup-debian.sh program
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target quillmar quill_icons
exec build/app/quillmar "$@"
