#!/bin/sh
# Runs every fuzz target of a QUILL_FUZZ build for a bounded time each.
# Usage: scripts/fuzz.sh build-dir seconds
set -eu
cd "$(dirname "$0")/.."
BUILD="$1"; SECONDS_EACH="${2:-30}"
for t in $(cat "$BUILD/fuzz_targets.txt" 2>/dev/null); do
  name="$(basename "$t")"
  corpus="$BUILD/fuzz-corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/$name"
  [ -d "$seeds" ] || seeds=""
  echo "fuzzing $name for ${SECONDS_EACH}s"
  QT_QPA_PLATFORM=offscreen "$t" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 \
    -max_len=65536 "$corpus" $seeds
done
