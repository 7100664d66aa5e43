#!/usr/bin/env bash
# Two copies of the game on one settings file: the second starts while the first plays.
# Usage: tools/reliability/two-copies.sh [VOLLEYRUN]
set -uo pipefail
bin="$(realpath "${1:-build/dev/app/volleyrun}")"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
db="$dir/settings.sqlite"
"$bin" --autoplay --headless --levels 12 --seed 1 --settings "$db" > "$dir/first.log" 2>&1 &
first=$!
sleep 0.2
"$bin" --autoplay --headless --levels 3 --seed 2 --settings "$db" > "$dir/second.log" 2>&1
echo "second copy: exit $?"
grep -i "settings store" "$dir/second.log" | cut -c1-200
wait "$first"
echo "first copy: exit $?; $(grep '^autoplay total' "$dir/first.log")"
python3 -c "import sqlite3,sys; c=sqlite3.connect(sys.argv[1])
print(dict(c.execute(\"select key, value from settings where key like '%LastSuccessfulLevelIndex' or key = 'CurrentMoney'\")))" "$db"
