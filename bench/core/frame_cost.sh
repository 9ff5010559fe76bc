#!/usr/bin/env bash
# The windowed game's CPU per frame against the window floor of ../shared/perf, measured in the same
# run (only ratios carry over): the floor's CPU per frame is that of clearing and presenting unpaced
# (`window_floor window N`: the CPU of 600 frames less that of 60, over 540), so the floor at 60 fps
# is that times 60 each second. The game (bench/game/frame_cost) in three situations over 20 s of
# the real paced loop: idle (the fail window after its countdown), tutorial (level 1's hand) and
# busy (level 2 driven by the autoplay's pilot). Medians of 3 rounds, each round in a new order.
# Needs DISPLAY (e.g. under xvfb-run). Usage: bench/core/frame_cost.sh [build dir] (default
# build/release; run from the repository root).
set -eu
build=${1:-build/release}
game="$build/bench/game/frame_cost/frame_cost"
floors=/tmp/palvex-floors
perf=$(cd "$(dirname "$0")/../../.." && pwd)/shared/perf
mkdir -p "$floors"
[ -x "$floors/window_floor" ] || g++ -O2 -o "$floors/window_floor" "$perf/window_floor.cpp" $(pkg-config --cflags --libs sdl2) -lGL
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
median() { sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }
cpu_ms() {  # the command's user + system CPU in ms
  /usr/bin/time -f '%U %S' -o "$data/t" "$@" >/dev/null 2>&1
  awk '{printf "%.1f\n", ($1 + $2) * 1000}' "$data/t"
}
floor() {  # one floor measure: ms of CPU per frame
  local short long
  short=$(cpu_ms "$floors/window_floor" window 60)
  long=$(cpu_ms "$floors/window_floor" window 600)
  awk -v s="$short" -v l="$long" 'BEGIN{printf "%.4f\n", (l - s) / 540}' >>"$data/floor"
}
situations=(idle tutorial busy)
for round in 0 1 2; do
  floor
  for k in 0 1 2; do
    s=${situations[$(((round + k) % 3))]}
    "$game" "$s" 20 2>/dev/null | sed -n 's/.*frames=\([0-9]*\) drawn=\([0-9]*\) in_part=\([0-9]*\) cpu_ms_per_frame=\([0-9.]*\).*/\4 \1 \2 \3/p' >>"$data/$s"
    floor
  done
done
f=$(median <"$data/floor")
echo "window floor: $f ms of CPU per frame (clear and present, unpaced; median of $(wc -l <"$data/floor"))"
for s in "${situations[@]}"; do
  ms=$(awk '{print $1}' "$data/$s" | median)
  drawn=$(awk '{print $3 " of " $2 ", " $4 " of them in part"}' "$data/$s" | head -1)
  awk -v n="$s" -v ms="$ms" -v f="$f" -v d="$drawn" \
    'BEGIN{printf "%-8s %6.3f ms of CPU per frame at 60 fps: %.2f x the floor at 60 fps (frames drawn in the first round: %s)\n", n, ms, ms / f, d}'
done
echo "(targets: idle at most 0.2 x, tutorial at most 3 x, busy at most 4 x the floor's CPU per frame)"
