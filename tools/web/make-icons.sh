#!/usr/bin/env bash
# Draws the page's icons (web/icons/icon-192.png, icon-512.png) from the game's logo: the
# icon scene (assets/scenes/icon.scene.json, the splash's mark and title on a square) shot by
# the game itself off-screen. Needs a dev build (build/dev/app/volleyrun).
set -euo pipefail
cd "$(dirname "$0")/../.."
game=build/dev/app/volleyrun
settings="$(mktemp -d)"
trap 'rm -rf "$settings"' EXIT
for size in 192 512; do
  # The splash takes about three seconds; the icon scene is up right after it.
  "$game" --offscreen --size ${size}x${size} --seed 1 --settings "$settings/s.sqlite" \
    --scene scenes/icon.scene.json --seconds 3.6 --screenshot web/icons/icon-$size.png >/dev/null 2>&1
done
echo "icons: $(ls -l web/icons | awk 'NR>1 {print $9, $5}' | tr '\n' ' ')"
