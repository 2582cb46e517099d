#!/usr/bin/env python3
"""Takes a picture of the play screen of each level that first shows the player something new.

The levels come from the mechanic schedule (tools/levelgen/schedule.json): the five teaching
levels, the first level of each element and the boss levels' first. Each level is played headless
by the game itself (`sugary --offscreen --level N`) with a fixed seed, and pictured once its
intro has gone, with the tutorial overlay the level opens with.

    python3 tools/levelgen/introduction_shots.py        # build/introductions/, docs/introductions.png
    python3 tools/levelgen/introduction_shots.py --out DIR --game build/debug/sugary

Writes DIR/NNN-element.png, one per level, and a sheet of them all, each named by its level and
element (--sheet; needs matplotlib, Debian's python3-matplotlib).
"""
import argparse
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
    sys.exit("introduction_shots: needs matplotlib (Debian: python3-matplotlib)")

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
FRAMES = 300  # 5 s: the 2.2 s intro wait and the targets' overlay are over


def introductions(schedule):
    shots = [(e["level"], e["element"], e["shows"]) for e in schedule["teach"]]
    shots += [(e["level"], e["element"], "first met here") for e in schedule["elements"]]
    if schedule.get("boss_levels"):
        first = schedule["boss_levels"][0]
        shots.append((first["level"], "boss", "the first boss level, in boss mode: a " + first["meteor"] + " meteor"))
    return sorted(shots)


def write_sheet(pictures, path, columns=6):
    """All pictures on one sheet, each titled, in rows of `columns`."""
    rows = (len(pictures) + columns - 1) // columns
    fig, axes = plt.subplots(rows, columns, figsize=(columns * 2.2, rows * 4.1))
    for ax in axes.flat:
        ax.axis("off")
    for ax, (title, picture) in zip(axes.flat, pictures):
        ax.imshow(mpimg.imread(picture))
        ax.set_title(title, fontsize=9)
    fig.tight_layout()
    fig.savefig(path, dpi=72)
    plt.close(fig)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "introductions"))
    parser.add_argument("--sheet", default=os.path.join(ROOT, "docs", "introductions.png"))
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "sugary"))
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args(argv)
    if not os.access(args.game, os.X_OK):
        print(f"introduction_shots: no game at {args.game} (build it: bash scripts/build.sh release, or give --game)",
              file=sys.stderr)
        return 2
    with open(os.path.join(HERE, "schedule.json"), encoding="utf-8") as f:
        schedule = json.load(f)
    os.makedirs(args.out, exist_ok=True)
    pictures = []
    for level, element, shows in introductions(schedule):
        name = f"{level:03d}-{element}.png"
        command = [args.game, "--offscreen", "--level", str(level), "--seed", str(args.seed),
                   "--frames", str(FRAMES), "--screenshot", os.path.join(args.out, name)]
        if element == "boss":
            command.append("--boss")  # as the map opens it
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            print(f"level {level}: {' '.join(command)} failed: {done.stderr.strip()}", file=sys.stderr)
            return 1
        pictures.append((f"{level}: {element.replace('_', ' ')}", os.path.join(args.out, name)))
        print(f"level {level}: {name} ({shows})")
    if args.sheet:
        write_sheet(pictures, args.sheet)
        print(f"sheet: {args.sheet}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
