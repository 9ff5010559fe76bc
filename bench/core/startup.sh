#!/usr/bin/env bash
# Start-up against the floors of ../shared/perf, measured in the same run (only ratios carry over):
#   headless: process start to the UI scene's first frame (palvex --headless --frames 5, the whole
#             process), on a first and on a later launch, and peak memory, against the floor's
#             headless mode;
#   windowed (needs DISPLAY, e.g. under xvfb-run): process start to the loading screen's first drawn
#             frame (--report-startup), on a first and on a later launch, against the floor's first
#             frame; medians of 7 alternating runs.
# Usage: bench/core/startup.sh [build dir]   (default build/startup; run from the repository root)
set -eu
build=${1:-build/startup}
palvex="$build/src/app/palvex"
floors=/tmp/palvex-floors
perf=$(cd "$(dirname "$0")/../../.." && pwd)/shared/perf
[ -x "$floors/window_floor" ] || g++ -O2 -o "$floors/window_floor" "$perf/window_floor.cpp" $(pkg-config --cflags --libs sdl2) -lGL
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
median() { sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }

# First launches (no save files yet: the defaults are written, each file flushed to disk) and later
# launches (the files are read).
mkdir -p "$data/later"
hyperfine -N --warmup 5 --runs 60 --prepare "rm -rf $data/h" --export-json "$data/h.json" \
  "$palvex --headless --frames 5 --data-dir $data/h" "$palvex --headless --frames 5 --data-dir $data/later" \
  "$floors/window_floor headless" >/dev/null
python3 - "$data/h.json" <<'PY'
import json, sys
first, later, floor = (r["median"] * 1000 for r in json.load(open(sys.argv[1]))["results"])
for name, game in (("first", first), ("later", later)):
    print(f"headless boot to the UI scene's first frame, {name} launch: {game:.1f} ms, floor {floor:.1f} ms, "
          f"{game / floor:.2f} x (target 3 x)")
PY
for i in 1 2 3 4 5 6 7; do
  rm -rf "$data/m"; /usr/bin/time -f '%M' -o "$data/t" "$palvex" --headless --frames 5 --data-dir "$data/m" >/dev/null 2>&1
  cat "$data/t" >>"$data/game_kib"
  /usr/bin/time -f '%M' -o "$data/t" "$floors/window_floor" headless >/dev/null 2>&1; cat "$data/t" >>"$data/floor_kib"
done
game=$(median <"$data/game_kib"); floor=$(median <"$data/floor_kib")
awk -v g="$game" -v f="$floor" 'BEGIN{printf "headless peak memory: %.1f MiB, floor %.1f MiB, %.2f x (target 2 x)\n", g/1024, f/1024, g/f}'

if [ -z "${DISPLAY:-}" ]; then echo "windowed: skipped (no DISPLAY)"; exit 0; fi
# A first launch writes the default save files (each flushed to disk) before the first frame; later
# launches read them.
for i in 1 2 3 4 5 6 7; do
  FLOOR_VERBOSE=1 "$floors/window_floor" window 1 2>&1 | grep -o 'first_frame_ms=[0-9.]*' | cut -d= -f2 >>"$data/floor_ms"
  for launch in first later; do
    [ "$launch" = first ] && rm -rf "$data/w"
    "$palvex" --frames 8 --data-dir "$data/w" --report-startup 2>&1 |
      sed -n 's/.*loading screen first drawn at frame [0-9]*, \([0-9.]*\) ms.*/\1/p' >>"$data/${launch}_ms"
  done
done
floor=$(median <"$data/floor_ms")
for launch in first later; do
  game=$(median <"$data/${launch}_ms")
  awk -v g="$game" -v f="$floor" -v l="$launch" \
    'BEGIN{printf "windowed, %s launch, loading screen first drawn: %.1f ms, floor first frame %.1f ms, %.2f x (target 1.3 x)\n", l, g, f, g/f}'
done
