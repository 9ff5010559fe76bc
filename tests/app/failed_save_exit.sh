#!/usr/bin/env bash
# A game whose saves cannot reach the disk says so and exits 1, never 0: here "Saves" is a file,
# so no save folder can be made.
# Usage: failed_save_exit.sh PALVEX_PROGRAM
set -u
program=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "not a folder" >"$data/Saves"
"$program" --headless --frames 30 --data-dir "$data" 2>"$data/log"
status=$?
if [ "$status" -ne 1 ]; then
  echo "the program exited $status, not 1"; cat "$data/log"; exit 1
fi
if ! grep -q "the last save did not reach the disk" "$data/log" || ! grep -q "cannot save into $data/Saves" "$data/log"; then
  echo "the failed save is not in the log"; cat "$data/log"; exit 1
fi
echo "the failed save was logged and the program exited 1"
