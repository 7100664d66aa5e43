#!/usr/bin/env python3
"""Kills the game at random moments and checks that nothing it reported done was lost.

Each round continues from the settings file the previous one left, plays with the
autoplay bot and is killed (SIGKILL) after a random wall time. The game's log says what
happened before the kill: a "LevelCompletedEvent" line comes after the completion was
flushed, and a purchase ("PermanentUpgradeEvent") is done once a later level has started.
After the kill the file must hold at least that much progress.

Usage: tools/reliability/kill-loop.py [--bin build/release/app/volleyrun] [--kills 60]
"""
import argparse, os, random, signal, sqlite3, subprocess, tempfile, time

def stored(path):
    if not os.path.exists(path):
        return -1, 0
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    rows = dict(db.execute("SELECT key, value FROM settings"))
    db.close()
    virtual = rows.get("Talvo.Hestor.Common__LastSuccessfulVirtualLevelIndex", -1)
    bought = sum(v for k, v in rows.items() if k.startswith("CurrentUpgradeLevel"))
    return virtual, bought

def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default="build/release/app/volleyrun")
    parser.add_argument("--kills", type=int, default=60)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-wait", type=float, default=1.0)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    folder = tempfile.mkdtemp(prefix="vr-kill-")
    path = os.path.join(folder, "settings.sqlite")
    lost_completions = lost_purchases = completions = purchases = 0
    for round_ in range(args.kills):
        before_levels, before_bought = stored(path)
        log = open(os.path.join(folder, "log"), "w+")
        game = subprocess.Popen([args.bin, "--autoplay", "--headless", "--levels", "1000",
                                 "--seed", str(round_ + 1), "--settings", path],
                                stdout=subprocess.DEVNULL, stderr=log)
        time.sleep(rng.uniform(0.02, args.max_wait))
        game.send_signal(signal.SIGKILL)
        game.wait()
        log.seek(0)
        done_levels = done_purchases = pending = 0
        for line in log:
            if "EventBus<LevelCompletedEvent>" in line:
                done_levels += 1
            elif "EventBus<PermanentUpgradeEvent>" in line:
                pending += 1
            elif "EventBus<LevelStartEvent>" in line:
                done_purchases += pending
                pending = 0
        log.close()
        after_levels, after_bought = stored(path)
        completions += done_levels
        purchases += done_purchases
        lost_completions += max(0, before_levels + done_levels - after_levels)
        lost_purchases += max(0, before_bought + done_purchases - after_bought)
    print(f"kill-loop: {args.kills} kills, {completions} completions and {purchases} purchases "
          f"reported done, {lost_completions} completions lost, {lost_purchases} purchases lost")
    return 1 if lost_completions or lost_purchases else 0

if __name__ == "__main__":
    raise SystemExit(main())
