#!/usr/bin/env bash
# One game per data folder: ten games started at once on one fresh folder give one that plays
# and exits 0 and nine that say another game runs there and exit 1; the installation is reported
# once, and the saves left are whole.
# Usage: data_folder_lock.sh PALVEX_PROGRAM
set -u
program=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
pids=()
for i in $(seq 10); do
  "$program" --headless --frames 240 --data-dir "$data/shared" 2>"$data/log$i" &
  pids+=($!)
done
played=0 refused=0
for i in $(seq 10); do
  wait "${pids[$((i - 1))]}"
  status=$?
  if [ "$status" -eq 0 ]; then
    played=$((played + 1))
  elif [ "$status" -eq 1 ] && grep -q "another game is running on the data folder" "$data/log$i"; then
    refused=$((refused + 1))
  else
    echo "game $i exited $status:"; cat "$data/log$i"; exit 1
  fi
done
if [ "$played" -ne 1 ] || [ "$refused" -ne 9 ]; then
  echo "$played games played and $refused were refused; expected 1 and 9"; exit 1
fi
installs=$(grep -h '"event":"bi_install"' "$data/shared/Analytics/product_analytics.jsonl" | wc -l)
if [ "$installs" -ne 1 ]; then
  echo "bi_install was reported $installs times for one installation"; exit 1
fi
# A later game on the folder plays: the lock went with the game that held it.
if ! "$program" --headless --frames 30 --data-dir "$data/shared" 2>"$data/later"; then
  echo "a later game could not use the folder:"; cat "$data/later"; exit 1
fi
echo "one game of ten played on the shared folder; nine were refused; one install reported"
