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
import sys

import contact_sheet

HERE = os.path.dirname(os.path.abspath(__file__))
FRAMES = 300  # 5 s: the 2.2 s intro wait and the targets' overlay are over
COLUMNS = 6


def introductions(schedule):
    shots = [(e["level"], e["element"], e["shows"]) for e in schedule["teach"]]
    shots += [(e["level"], e["element"], "first met here") for e in schedule["elements"]]
    if schedule.get("boss_levels"):
        first = schedule["boss_levels"][0]
        shots.append((first["level"], "boss", "the first boss level, in boss mode: a " + first["meteor"] + " meteor"))
    return sorted(shots)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(contact_sheet.ROOT, "build", "introductions"))
    parser.add_argument("--sheet", default=os.path.join(contact_sheet.ROOT, "docs", "introductions.png"))
    parser.add_argument("--game", default=contact_sheet.GAME)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args(argv)
    missing = contact_sheet.missing_game(args.game, "introduction_shots")
    if missing:
        print(missing, file=sys.stderr)
        return 2
    if args.sheet:
        contact_sheet.pyplot("introduction_shots")  # before the shots, so a missing matplotlib says so at once
    with open(os.path.join(HERE, "schedule.json"), encoding="utf-8") as f:
        schedule = json.load(f)
    os.makedirs(args.out, exist_ok=True)
    pictures = []
    for level, element, shows in introductions(schedule):
        name = f"{level:03d}-{element}.png"
        boss = ["--boss"] if element == "boss" else []  # as the map opens it
        try:
            contact_sheet.shoot(args.game, ["--level", level], args.seed, FRAMES, os.path.join(args.out, name), boss)
        except RuntimeError as e:
            print(f"level {level}: {e}", file=sys.stderr)
            return 1
        pictures.append((f"{level}: {element.replace('_', ' ')}", os.path.join(args.out, name)))
        print(f"level {level}: {name} ({shows})")
    if args.sheet:
        contact_sheet.write_sheet(pictures, args.sheet, COLUMNS, (2.2, 4.1), tool="introduction_shots")
        print(f"sheet: {args.sheet}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
