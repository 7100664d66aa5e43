#!/usr/bin/python3
"""volleyrun --autoplay --balance on a fresh install, then tools/balance/plot on its file:
each level's money adds up (before, less what was bought, plus the reward, is after), no
more coins are collected than were offered, and the sheet is written.

    check_balance.py VOLLEYRUN REPO SCRATCH_DIR
"""
import json
import pathlib
import shutil
import subprocess
import sys


def main():
    volleyrun, repo, scratch = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    shutil.rmtree(scratch, ignore_errors=True)
    scratch.mkdir(parents=True)
    figures = scratch / "balance.json"
    subprocess.run([volleyrun, "--autoplay", "--headless", "--levels", "2", "--seed", "5",
                    "--settings", str(scratch / "s.sqlite"), "--balance", str(figures)],
                   cwd=repo, check=True, capture_output=True)
    levels = json.loads(figures.read_text())["levels"]
    problems = []
    if len(levels) != 2:
        problems.append(f"expected 2 levels, found {len(levels)}")
    for l in levels:
        spent = sum(p["price"] for p in l["upgradesBought"])
        if l["moneyBefore"] - spent + l["reward"] != l["moneyAfter"]:
            problems.append(f"level {l['level']}: money {l['moneyBefore']} - {spent} + "
                            f"{l['reward']} is not {l['moneyAfter']}")
        if not 0 <= l["coinsCollected"] <= l["coinsOffered"]:
            problems.append(f"level {l['level']}: {l['coinsCollected']} of {l['coinsOffered']} coins")
        if not l["reachedWall"] or l["secondsToWall"] <= 0:
            problems.append(f"level {l['level']}: no wall")
    for a, b in zip(levels, levels[1:]):
        if a["moneyAfter"] != b["moneyBefore"]:
            problems.append(f"money after level {a['level']} is not the money before the next")
    sheet = scratch / "balance.png"
    subprocess.run([str(repo / "tools/balance/plot"), str(figures), str(sheet)], check=True)
    if not sheet.read_bytes().startswith(b"\x89PNG"):
        problems.append("the sheet is no PNG")
    if problems:
        print("\n".join(problems))
        return 1
    shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
