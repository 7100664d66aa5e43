#!/usr/bin/env bash
# One mid-run picture per level into docs/screenshots/levelNN.png: the autoplay bot plays
# every level off-screen at 540x960 while the game saves a frame a second, and the frame
# 15 s after each level's start press is kept. Two more runs on a fresh settings file make
# level 1's first screen (docs/screenshots/level1-tutorial.png) and its ending with CLAIM
# (level1-ending.png): START pressed at 4 s, the last frame of 60 s kept.
#   tools/screenshots.sh [BUILD_DIR] [LEVELS]     (defaults: build/dev, 12)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
levels=${2:-12}
exe="$build/app/volleyrun"
[[ -x "$exe" ]] || { echo "screenshots.sh: no volleyrun at '$exe'; build first." >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$exe" --offscreen --size 540x960 --fps 60 --autoplay --levels "$levels" --seed 7 \
  --settings "$work/settings.sqlite" --screenshot-every 1 --out "$work/frames" 2> "$work/log.txt"
mkdir -p docs/screenshots
"$exe" --offscreen --size 540x960 --fps 60 --seconds 6 --seed 7 \
  --settings "$work/tutorial.sqlite" --screenshot docs/screenshots/level1-tutorial.png \
  2> "$work/tutorial-log.txt" > /dev/null
echo docs/screenshots/level1-tutorial.png
printf '4.0 down 1 0.5 0.11 screen\n4.1 up 1 0.5 0.11 screen\n' > "$work/start.txt"
"$exe" --offscreen --size 540x960 --fps 60 --seconds 60 --seed 7 --input "$work/start.txt" \
  --settings "$work/ending.sqlite" --screenshot docs/screenshots/level1-ending.png \
  2> "$work/ending-log.txt" > /dev/null
echo docs/screenshots/level1-ending.png
grep -o 'Autoplay: level [0-9]* started at [0-9.]* s' "$work/log.txt" | while read -r _ _ n _ _ t _; do
  frame=$(printf '%05d' $(( ${t%.*} + 15 )))
  out=$(printf 'docs/screenshots/level%02d.png' "$n")
  if [[ -f "$work/frames/frame_$frame.png" ]]; then
    cp "$work/frames/frame_$frame.png" "$out"
    echo "$out"
  else
    echo "screenshots.sh: no frame $frame for level $n" >&2
  fi
done
