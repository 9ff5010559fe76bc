#!/usr/bin/env bash
# SIGTERM and SIGINT end a running game as closing its window does: the run stops, the game shuts
# down cleanly (its last save written) and the program exits 0.
# Usage: termination_signals.sh PALVEX_PROGRAM
set -u
program=$1
for signal in TERM INT; do
  data=$(mktemp -d)
  "$program" --headless --data-dir "$data" 2>"$data/log" &
  pid=$!
  # Once the game runs (a first launch writes its save files at the end of its first frame).
  for _ in $(seq 200); do
    ls "$data"/Saves/*.sav >/dev/null 2>&1 && break
    sleep 0.05
  done
  sleep 0.5
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "SIG$signal: the program exited $status, not 0"; cat "$data/log"; exit 1
  fi
  if ! grep -q "received SIG$signal: quitting" "$data/log" || ! grep -q "clean shutdown" "$data/log"; then
    echo "SIG$signal: no clean shutdown in the log"; cat "$data/log"; exit 1
  fi
  # Every save finished before the exit: no commit or temporary file left for the next start.
  if ls "$data"/Saves | grep -q -e '\.tmp$' -e '^Saves\.commit$'; then
    echo "SIG$signal: a save was left unfinished:"; ls "$data"/Saves; exit 1
  fi
  rm -rf "$data"
done
echo "both signals shut the game down cleanly"
