#!/usr/bin/env bash
# Writes assets/fonts/LeagueSpartan-ExtraBold.otf: the display face of Debian's
# fonts-league-spartan (SIL Open Font License 1.1, see assets/fonts/OFL-LeagueSpartan.txt)
# cut down to the Latin-1 letters the game bakes, so every build ships it small.
# Needs fonts-league-spartan and fonttools (pyftsubset).
set -euo pipefail
cd "$(dirname "$0")/../.."
src=/usr/share/fonts/opentype/league-spartan/LeagueSpartan-ExtraBold.otf
pyftsubset "$src" --unicodes=U+0020-007E,U+00A0-00FF --layout-features='kern' \
  --no-hinting --desubroutinize --output-file=assets/fonts/LeagueSpartan-ExtraBold.otf
cp /usr/share/doc/fonts-league-spartan/copyright assets/fonts/OFL-LeagueSpartan.txt
echo "fonts: $(stat -c %s assets/fonts/LeagueSpartan-ExtraBold.otf) bytes"
