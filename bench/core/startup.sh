#!/usr/bin/env bash
# Start-up against the floors of ../shared/perf, measured in the same run (only ratios carry over):
#   headless: process start to the UI scene's first frame (palvex --headless --frames 5, the whole
#             process), on a first and on a later launch, and peak memory, against the floor's
#             headless mode;
#   windowed (needs DISPLAY, e.g. under xvfb-run): process start to the loading screen's first drawn
#             frame and to the UI scene's first frame (--report-startup), on a first and on a later
#             launch, and the Demo scene's first drawn frame and peak memory, against the window
#             floor and the draw floor
#             (bench/platform/render/draw_floor); medians of 10 rounds in rotating order;
#   the shared libraries the game and the floor map at start.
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
          f"{game / floor:.2f} x (target 1.5 x)")
PY
for i in 1 2 3 4 5 6 7; do
  rm -rf "$data/m"; /usr/bin/time -f '%M' -o "$data/t" "$palvex" --headless --frames 5 --data-dir "$data/m" >/dev/null 2>&1
  cat "$data/t" >>"$data/game_kib"
  /usr/bin/time -f '%M' -o "$data/t" "$floors/window_floor" headless >/dev/null 2>&1; cat "$data/t" >>"$data/floor_kib"
done
game=$(median <"$data/game_kib"); floor=$(median <"$data/floor_kib")
awk -v g="$game" -v f="$floor" 'BEGIN{printf "headless peak memory: %.1f MiB, floor %.1f MiB, %.2f x (target 2 x)\n", g/1024, f/1024, g/f}'
# The shared libraries a start maps (and relocates) before main, the program's own included.
echo "shared libraries at start: $(ldd "$palvex" | wc -l), floor $(ldd "$floors/window_floor" | wc -l)"

if [ -z "${DISPLAY:-}" ]; then echo "windowed: skipped (no DISPLAY)"; exit 0; fi
# Windowed, alternating in each round: the window floor (clear only), the draw floor (the window
# floor plus one shader and one blended quad: what any drawing program pays on a software GL
# driver), the game's first launch (no save files yet) and a later one (to the loading screen's
# first drawn frame), and the Demo scene (to its first drawn frame; peak memory over 30 frames).
draw_floor="$build/bench/platform/render/draw_floor"
loading='s/.*loading screen first drawn at frame [0-9]*, \([0-9.]*\) ms.*/\1/p'
drawn='s/.*startup: first frame drawn \([0-9.]*\) ms.*/\1/p'
ui='s/.*first frame of the UI scene at frame [0-9]*, \([0-9.]*\) ms after start, peak memory \([0-9]*\) KiB.*/\1 \2/p'
floor_ms='s/.*first_frame_ms=\([0-9.]*\).*/\1/p'
timed() {  # name, the sed expression that finds the moment, then the command; appends "ms KiB" to $data/<name>
  local name=$1 find=$2; shift 2
  local ms
  ms=$(/usr/bin/time -f '%M' -o "$data/kib" "$@" 2>&1 | sed -n "$find" | head -1)
  echo "$ms $(cat "$data/kib")" >>"$data/$name"
}
timed_game() {  # name, then the command; also appends the UI scene's first frame ("ms KiB at it") to $data/<name>_ui
  local name=$1; shift
  local out
  out=$(/usr/bin/time -f '%M' -o "$data/kib" "$@" 2>&1)
  echo "$(echo "$out" | sed -n "$loading" | head -1) $(cat "$data/kib")" >>"$data/$name"
  echo "$out" | sed -n "$ui" | head -1 >>"$data/${name}_ui"
}
# Later launches read the save files a first launch wrote before the loop. Each round runs the five
# in a new order (rotated), so no one of them always follows the same other program.
rm -rf "$data/later"
"$palvex" --frames 8 --data-dir "$data/later" >/dev/null 2>&1
runs=(window_floor draw_floor game_first game_later demo)
for i in 0 1 2 3 4 5 6 7 8 9; do
  for k in 0 1 2 3 4; do
    case ${runs[$(((i + k) % 5))]} in
      window_floor) timed window_floor "$floor_ms" env FLOOR_VERBOSE=1 "$floors/window_floor" window 1 ;;
      draw_floor) timed draw_floor "$floor_ms" env FLOOR_VERBOSE=1 "$draw_floor" ;;
      game_first) rm -rf "$data/w"; timed_game game_first "$palvex" --frames 8 --data-dir "$data/w" --report-startup ;;
      game_later) timed_game game_later "$palvex" --frames 8 --data-dir "$data/later" --report-startup ;;
      demo) timed demo "$drawn" "$palvex" --scene Demo --frames 30 --data-dir "$data/later" --report-startup ;;
    esac
  done
done
column_median() { awk -v c="$1" '{print $c}' "$2" | median; }
wf_ms=$(column_median 1 "$data/window_floor"); wf_kib=$(column_median 2 "$data/window_floor")
df_ms=$(column_median 1 "$data/draw_floor"); df_kib=$(column_median 2 "$data/draw_floor")
for name in window_floor draw_floor game_first game_later demo; do
  awk -v n="$name" -v ms="$(column_median 1 "$data/$name")" -v kib="$(column_median 2 "$data/$name")" \
    -v wms="$wf_ms" -v wkib="$wf_kib" -v dms="$df_ms" -v dkib="$df_kib" \
    'BEGIN{printf "windowed %-12s first drawn %6.1f ms: %.2f x window floor, %.2f x draw floor; peak %6.1f MiB: %.2f x, %.2f x\n",
           n, ms, ms/wms, ms/dms, kib/1024, kib/wkib, kib/dkib}'
done
for name in game_first game_later; do
  awk -v n="$name" -v ms="$(column_median 1 "$data/${name}_ui")" -v kib="$(column_median 2 "$data/${name}_ui")" \
    -v dms="$df_ms" -v dkib="$df_kib" \
    'BEGIN{printf "windowed %-12s UI scene first frame %6.1f ms: %.2f x draw floor; peak by then %6.1f MiB: %.2f x draw floor\n",
           n, ms, ms/dms, kib/1024, kib/dkib}'
done
echo "(targets: the UI scene's first frame at most 1.3 x the draw floor's first frame, the loading screen's at most 1.1 x; peak memory at most 1.15 x the draw floor's)"
