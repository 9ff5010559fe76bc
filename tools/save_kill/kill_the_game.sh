#!/usr/bin/env bash
# Kills the real game with SIGKILL at random moments, again and again on one data folder, and
# checks after each kill that the next launch finds every save whole: no error or warning in its
# log (which names any record it cannot read), nothing kept aside as damaged. Prints the figures;
# exits 1 at the first damaged folder.
# Usage: kill_the_game.sh PALVEX_PROGRAM [KILLS]
set -u
program=$1
kills=${2:-200}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
damaged=0
for i in $(seq "$kills"); do
  "$program" --headless --data-dir "$data/game" 2>/dev/null &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 1000)))"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  # The next launch, briefly: what it says about the saves.
  "$program" --headless --frames 2 --data-dir "$data/game" 2>"$data/log" || true
  if grep -E '^\[(error|warning)\].*(DataContainer|Prefs)' "$data/log" >/dev/null ||
     ls "$data/game/Saves" | grep -q '\.corrupt$'; then
    echo "kill $i left damaged saves:"; cat "$data/log"; ls -la "$data/game/Saves"; damaged=$((damaged + 1)); break
  fi
done
echo "$i kills of the game: $damaged left damaged saves"
[ "$damaged" -eq 0 ]
