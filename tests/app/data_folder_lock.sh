#!/usr/bin/env bash
# One game per data folder.
#  1. While another game holds the folder's lock, a game says another game runs there and exits 1.
#  2. Ten games started at once on one fresh folder: each plays (exit 0) or is refused (exit 1 with
#     that message); which ones play depends on how they overlap, but at least one plays, the
#     installation is reported once, and a later game finds the folder whole and free.
# Usage: data_folder_lock.sh PALVEX_PROGRAM
set -u
program=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# 1. The lock held from outside (by this shell, on descriptor 9), as a running game holds it.
mkdir -p "$data/held"
exec 9>"$data/held/palvex.lock"
flock -n 9 || { echo "cannot take the lock of a fresh folder"; exit 1; }
if "$program" --headless --frames 30 --data-dir "$data/held" 9>&- 2>"$data/held.log"; then
  echo "a game played on a folder another game holds"; exit 1
fi
if ! grep -q "another game is running on the data folder" "$data/held.log"; then
  echo "the refused game did not say why:"; cat "$data/held.log"; exit 1
fi
[ -e "$data/held/Saves" ] && { echo "the refused game wrote saves"; exit 1; }
exec 9>&-

# 2. Ten at once.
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
if [ "$played" -lt 1 ]; then
  echo "no game of ten played ($refused refused)"; exit 1
fi
installs=$(grep -h '"event":"bi_install"' "$data/shared/Analytics/product_analytics.jsonl" | wc -l)
if [ "$installs" -ne 1 ]; then
  echo "bi_install was reported $installs times for one installation"; exit 1
fi
# A later game on the folder plays: the lock went with the games that held it.
if ! "$program" --headless --frames 30 --data-dir "$data/shared" 2>"$data/later"; then
  echo "a later game could not use the folder:"; cat "$data/later"; exit 1
fi
echo "a held folder refused a game; of ten at once $played played and $refused were refused; one install reported"
