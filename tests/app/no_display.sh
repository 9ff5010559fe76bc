#!/usr/bin/env bash
# Without a display the windowed game says so and exits 1, suggesting --headless; asked for by
# SDL_VIDEODRIVER=offscreen, it runs its window off screen.
# Usage: no_display.sh PALVEX_PROGRAM
set -u
program=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" --frames 3 --data-dir "$data" >"$data/out" 2>&1
status=$?
if [ "$status" -ne 1 ] || ! grep -q "no display" "$data/out" || ! grep -q -- "--headless" "$data/out"; then
  echo "no display: exit $status, expected 1 with a message naming the display and --headless"; cat "$data/out"; exit 1
fi
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "$program" --frames 3 --data-dir "$data" >"$data/out" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
  echo "SDL_VIDEODRIVER=offscreen: exit $status, expected 0"; cat "$data/out"; exit 1
fi
echo "no display: refused with a hint; the offscreen driver when asked for"
