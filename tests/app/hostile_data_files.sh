#!/usr/bin/env bash
# A FIFO or a link to /dev/zero in place of a save, the preferences or the remote-config cache
# neither hangs nor stops the game: it starts, says what it could not read, plays and exits 0.
# Usage: hostile_data_files.sh PALVEX_PROGRAM
set -u
program=$1
for target in Saves/UserData.sav prefs.json RemoteConfig/activated.json; do
  for kind in fifo zero; do
    data=$(mktemp -d)
    mkdir -p "$data/$(dirname "$target")"
    if [ "$kind" = fifo ]; then mkfifo "$data/$target"; else ln -s /dev/zero "$data/$target"; fi
    timeout 60 "$program" --headless --frames 60 --data-dir "$data" 2>"$data/log"
    status=$?
    if [ "$status" -ne 0 ]; then
      echo "$target as $kind: the program exited $status (124: it hung)"; cat "$data/log"; rm -rf "$data"; exit 1
    fi
    if ! grep -q "^\[error\].*$data/$target" "$data/log"; then
      echo "$target as $kind: no error names the file"; cat "$data/log"; rm -rf "$data"; exit 1
    fi
    rm -rf "$data"
  done
done
echo "no FIFO or /dev/zero link in the data folder hung or stopped the game"
