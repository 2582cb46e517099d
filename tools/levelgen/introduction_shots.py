#!/usr/bin/env python3
"""Takes a picture of the play screen of each level that first shows the player something new.

The levels come from the mechanic schedule (tools/levelgen/schedule.json): the five teaching
levels, the first level of each element and the boss levels' first. Each level is played headless
by the game itself (`sugary --offscreen --level N`) with a fixed seed, and pictured once its
intro has gone, with the tutorial overlay the level opens with.

    python3 tools/levelgen/introduction_shots.py                   # into docs/introductions/
    python3 tools/levelgen/introduction_shots.py --out DIR --game build/debug/sugary

Writes DIR/NNN-element.png and DIR/README.md (a table of the pictures).
"""
import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
FRAMES = 300  # 5 s: the 2.2 s intro wait and the targets' overlay are over


def introductions(schedule):
    shots = [(e["level"], e["element"], e["shows"]) for e in schedule["teach"]]
    shots += [(e["level"], e["element"], "first met here") for e in schedule["elements"]]
    if schedule.get("boss_levels"):
        first = schedule["boss_levels"][0]
        shots.append((first["level"], "boss", "the first boss level: a " + first["meteor"] + " meteor"))
    return sorted(shots)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "introductions"))
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "sugary"))
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args(argv)
    with open(os.path.join(HERE, "schedule.json"), encoding="utf-8") as f:
        schedule = json.load(f)
    os.makedirs(args.out, exist_ok=True)
    rows = []
    for level, element, shows in introductions(schedule):
        name = f"{level:03d}-{element}.png"
        command = [args.game, "--offscreen", "--level", str(level), "--seed", str(args.seed),
                   "--frames", str(FRAMES), "--screenshot", os.path.join(args.out, name)]
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            print(f"level {level}: {' '.join(command)} failed: {done.stderr.strip()}", file=sys.stderr)
            return 1
        rows.append(f"| {level} | {element.replace('_', ' ')} | {shows} | ![{element}]({name}) |")
        print(f"level {level}: {name}")
    with open(os.path.join(args.out, "README.md"), "w", encoding="utf-8") as f:
        f.write("# The levels that introduce something\n\n"
                "Made by `python3 tools/levelgen/introduction_shots.py` from `tools/levelgen/schedule.json`: "
                f"each level's play screen {FRAMES // 60} s after it opens, seed {args.seed}.\n\n"
                "| level | element | what it shows | picture |\n|---|---|---|---|\n" + "\n".join(rows) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
