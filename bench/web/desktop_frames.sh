#!/usr/bin/env bash
# The desktop's steady frames in each mini-game, beside the browser's (bench/web/measure.js): the
# windowed game under Xvfb (Mesa's software GL, as the browser's SwiftShader is software too),
# started at the mini-game's level, run for 120 and for 600 frames; the difference of the two runs
# over 480 frames gives the wall time (the frame pacing at 60 fps) and the CPU time of a steady frame.
# Run: bench/web/desktop_frames.sh   (after ./test or ./run built build/release)
set -euo pipefail
cd "$(dirname "$0")/../.."
program=build/release/src/app/palvex
names=("" sorting "loading forklift" "lifting forklift" driver)
run() {  # level frames -> "wall cpu" in seconds
  local data
  data=$(mktemp -d)
  mkdir -p "$data/Saves"
  printf '{\n  "$type": "palvex::UserData",\n  "Name": "Player",\n  "EquippedItemIds": {"$type": "palvex::SerializableDictionary<string,string>"},\n  "Level": %d\n}\n' "$1" >"$data/Saves/UserData.sav"
  xvfb-run -a -s "-screen 0 1080x1920x24" /usr/bin/time -f "%e %U %S" "$program" --data-dir "$data" --frames "$2" 2>&1 >/dev/null |
    tail -1 | awk '{print $1, $2 + $3}'
  rm -rf "$data"
}
for level in 1 2 3 4; do
  read -r wall1 cpu1 < <(run "$level" 120)
  read -r wall2 cpu2 < <(run "$level" 600)
  awk -v n="${names[$level]}" -v w1="$wall1" -v w2="$wall2" -v c1="$cpu1" -v c2="$cpu2" \
    'BEGIN { printf "steady %s: frame interval %.1f ms, CPU %.2f ms a frame\n", n, (w2 - w1) * 1000 / 480, (c2 - c1) * 1000 / 480 }'
done
