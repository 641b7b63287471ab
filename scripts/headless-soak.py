#!/usr/bin/env python3
"""A long bot run headless, watching the game's memory: it must stay flat however many races.

Runs `crashway --headless --autoplay --races N` on a throwaway progress file and prints the
resident memory (VmRSS) at every STEP races, read from /proc while the game plays, then the
growth from the first reading to the last. The bot plays on through every level: it skips a
level with the rewarded video after three lost tries, as a player would.

    python3 scripts/headless-soak.py [--races 10000] [--step 1000] [--mode solo|versus]
                                     [--binary build/release/src/crashway] [--seed 1] [--scene FILE]
"""
import argparse
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent


def rss_mb(pid):
    for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024
    raise RuntimeError("no VmRSS")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--races", type=int, default=10000)
    parser.add_argument("--step", type=int, default=1000)
    parser.add_argument("--mode", default="solo")
    parser.add_argument("--seed", default="1")
    parser.add_argument("--binary", default=str(ROOT / "build/release/src/crashway"))
    parser.add_argument("--scene", default=str(ROOT / "content/scene.json"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        game = subprocess.Popen([args.binary, "--headless", "--autoplay", "--mode", args.mode, "--seed", args.seed,
                                 "--races", str(args.races), "--scene", args.scene, "--prefs", str(pathlib.Path(tmp) / "progress.db")],
                                stdout=subprocess.PIPE, text=True)
        races = won = 0
        levels = set()
        readings = []
        for line in game.stdout:
            if not line.startswith("Autoplay race:"):
                continue
            races += 1
            row = line.split()
            levels.add(row[2])
            won += row[4] == "won"
            if races == 1 or races % args.step == 0:
                readings.append((races, rss_mb(game.pid)))
                print(f"{races:6d} races: {readings[-1][1]:7.1f} MB", flush=True)
        game.wait()
    if game.returncode != 0 or len(readings) < 2:
        print(f"the run failed (exit code {game.returncode})")
        return 1
    (_, first), (_, warm), (last_races, last) = readings[0], readings[1], readings[-1]
    print(f"{races} races, {won} won, {len(levels)} levels and bonus levels seen; memory from race 1 to race "
          f"{last_races}: {last - first:+.1f} MB, from race {readings[1][0]}: {last - warm:+.1f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
