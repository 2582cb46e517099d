#!/usr/bin/env python3
"""Draws the starting board of every level with the game itself and puts them on one contact sheet.

Each level's board is drawn by `sugary --offscreen --board N` (the board alone, as a designer sees
it) with a fixed seed, cut to the square the board stands in, and placed on the sheet in rows of
twenty, each titled with its level number, a "boss" or "showpiece" mark where it is one.

    python3 tools/levelgen/level_sheet.py           # build/levels/NNN.png, docs/levels.png
    python3 tools/levelgen/level_sheet.py --game build/debug/sugary --jobs 4

Needs matplotlib (Debian's python3-matplotlib).
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.image as mpimg
    import matplotlib.pyplot as plt
except ImportError:
    # Debian's matplotlib lives with the system's Python; a Python of one's own may lack it.
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3", *sys.argv])
    sys.exit("level_sheet: needs matplotlib (Debian: python3-matplotlib)")

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
# The board's square on the 512 by 911 screen: nine cells of 55 units about the board's centre.
TOP, BOTTOM = 300, 812
COLUMNS = 20


def shoot(game, level, seed, out):
    path = os.path.join(out, f"{level:03d}.png")
    command = [game, "--offscreen", "--board", str(level), "--seed", str(seed), "--frames", "5",
               "--screenshot", path]
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"level {level}: {' '.join(command)} failed: {done.stderr.strip()}")
    return path


def titles():
    with open(os.path.join(HERE, "schedule.json"), encoding="utf-8") as f:
        schedule = json.load(f)
    bosses = {b["level"] for b in schedule["boss_levels"]}
    out = {}
    for n in range(1, 201):
        mark = " boss" if n in bosses else " show" if n % 10 == 0 else ""
        out[n] = f"{n}{mark}"
    return out


def write_sheet(pictures, path):
    rows = (len(pictures) + COLUMNS - 1) // COLUMNS
    fig, axes = plt.subplots(rows, COLUMNS, figsize=(COLUMNS * 1.3, rows * 1.45))
    for ax in axes.flat:
        ax.axis("off")
    for ax, (title, picture) in zip(axes.flat, pictures):
        ax.imshow(mpimg.imread(picture)[TOP:BOTTOM, :])
        ax.set_title(title, fontsize=8, pad=2)
    fig.subplots_adjust(left=0.005, right=0.995, top=0.985, bottom=0.005, wspace=0.05, hspace=0.25)
    fig.savefig(path, dpi=60)
    plt.close(fig)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "levels"))
    parser.add_argument("--sheet", default=os.path.join(ROOT, "docs", "levels.png"))
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "sugary"))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args(argv)
    if not os.access(args.game, os.X_OK):
        print(f"level_sheet: no game at {args.game} (build it: bash scripts/build.sh release, or give --game)",
              file=sys.stderr)
        return 2
    os.makedirs(args.out, exist_ok=True)
    names = titles()
    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            paths = list(pool.map(lambda n: shoot(args.game, n, args.seed, args.out), range(1, 201)))
    except RuntimeError as e:
        print(e, file=sys.stderr)
        return 1
    write_sheet([(names[n], p) for n, p in zip(range(1, 201), paths)], args.sheet)
    print(f"sheet: {args.sheet}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
