#!/bin/sh
# The save kill trial, run by hand (never in CI): a saver rewrites an outline pair of
# 20,000 keys again and again and is killed with SIGKILL at a random moment; after each
# kill the pair is checked. Prints the trials, the view states kept (the secondary file
# still pairs with the primary) and the data lost (a primary that does not open, keys of
# two saves mixed, or an older round than the one before the kill).
# Usage: scripts/save_kill_trial.sh BUILD-DIR [TRIALS]
set -eu
BUILD="$1"; TRIALS="${2:-400}"
prog="$BUILD/bench/save_kill_trial"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$prog" save "$dir" & pid=$!
while [ ! -e "$dir/trial.tqOutlineEx" ]; do sleep 0.1; done
kill -9 "$pid"; wait "$pid" 2>/dev/null || true
last=0; kept=0; lost=0; i=0
while [ "$i" -lt "$TRIALS" ]; do
  i=$((i + 1))
  rm -f "$dir/ready"
  "$prog" save "$dir" & pid=$!
  while [ ! -e "$dir/ready" ]; do sleep 0.05; done
  sleep "$(awk -v s="$i" 'BEGIN { srand(s); printf "%.3f", rand() * 3 }')"
  kill -9 "$pid"; wait "$pid" 2>/dev/null || true
  set -- $("$prog" check "$dir")
  case "$1" in
    none|mixed) lost=$((lost + 1)) ;;
    *) if [ "$1" -lt "$last" ]; then lost=$((lost + 1)); fi; last="$1" ;;
  esac
  if [ "$2" = kept ]; then kept=$((kept + 1)); fi
done
echo "trials=$TRIALS view_states_kept=$kept data_lost=$lost"
