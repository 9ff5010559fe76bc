#!/usr/bin/env bash
# --screenshot: the picture is written and the run exits 0; a picture that cannot be written makes
# the run exit 1 with the file named, never 0. The window runs off screen (SDL's offscreen driver).
# Usage: screenshot_exit.sh PALVEX_PROGRAM
set -u
program=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "$program" --frames 5 --data-dir "$data/game" --screenshot "$1" >"$data/out" 2>&1; }
run "$data/shot.png"
status=$?
if [ "$status" -ne 0 ] || [ ! -s "$data/shot.png" ]; then
  echo "a writable screenshot: exit $status, file $(ls "$data")"; cat "$data/out"; exit 1
fi
run "$data/no-such-folder/shot.png"
status=$?
if [ "$status" -ne 1 ] || ! grep -q "the screenshot $data/no-such-folder/shot.png was not written" "$data/out"; then
  echo "an unwritable screenshot: exit $status, expected 1 with the file named"; cat "$data/out"; exit 1
fi
echo "the screenshot was written; one that could not be made failed the run"
