#!/usr/bin/env bash
# A settings file on a full disk: plays two levels onto a small tmpfs, fills it, plays
# again on the full disk, frees the space and reads the stored progress back.
# Needs root (it mounts a tmpfs). Usage: tools/reliability/full-disk.sh [VOLLEYRUN [FREE-BYTES]]
set -uo pipefail
bin="$(realpath "${1:-build/dev/app/volleyrun}")"
mnt="$(mktemp -d)"
mount -t tmpfs -o size=2m tmpfs "$mnt" || { echo "full-disk: mounting a tmpfs failed (root?)"; exit 1; }
trap 'umount "$mnt"; rmdir "$mnt"' EXIT
db="$mnt/settings.sqlite"
progress() {
  python3 -c "import sqlite3,sys; c=sqlite3.connect('file:'+sys.argv[1]+'?mode=ro',uri=True)
print(dict(c.execute(\"select key, value from settings where key like '%LastSuccessfulLevelIndex' or key = 'CurrentMoney'\")))" "$db" 2>&1
}
"$bin" --autoplay --headless --levels 2 --seed 1 --settings "$db" > /dev/null 2>&1
echo "after two levels: $(progress)"
dd if=/dev/zero of="$mnt/filler" bs=4096 status=none 2>/dev/null
free="${2:-0}"
[[ "$free" -gt 0 ]] && truncate -s "-$free" "$mnt/filler"
echo "disk: $(df --output=avail -B1 "$mnt" | tail -1) bytes free"
"$bin" --autoplay --headless --levels 1 --seed 1 --settings "$db" 2>&1 | grep -Ei "settings|volleyrun 0" | cut -c1-220
echo "exit ${PIPESTATUS[0]}; files: $(cd "$mnt" && ls | tr '\n' ' ')"
rm -f "$mnt/filler"
"$bin" --headless --frames 1 --settings "$db" 2>&1 | grep -Ei "settings" | cut -c1-220
echo "with space again: $(progress); files: $(cd "$mnt" && ls | tr '\n' ' ')"
