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
import sys

import contact_sheet

HERE = os.path.dirname(os.path.abspath(__file__))
# The board's square on the 512 by 911 screen: nine cells of 55 units about the board's centre.
TOP, BOTTOM = 300, 812
COLUMNS = 20


def shoot(game, level, seed, out):
    path = os.path.join(out, f"{level:03d}.png")
    try:
        return contact_sheet.shoot(game, ["--board", level], seed, 5, path)
    except RuntimeError as e:
        raise RuntimeError(f"level {level}: {e}") from None


def titles():
    with open(os.path.join(HERE, "schedule.json"), encoding="utf-8") as f:
        schedule = json.load(f)
    bosses = {b["level"] for b in schedule["boss_levels"]}
    out = {}
    for n in range(1, 201):
        mark = " boss" if n in bosses else " show" if n % 10 == 0 else ""
        out[n] = f"{n}{mark}"
    return out


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(contact_sheet.ROOT, "build", "levels"))
    parser.add_argument("--sheet", default=os.path.join(contact_sheet.ROOT, "docs", "levels.png"))
    parser.add_argument("--game", default=contact_sheet.GAME)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args(argv)
    missing = contact_sheet.missing_game(args.game, "level_sheet")
    if missing:
        print(missing, file=sys.stderr)
        return 2
    contact_sheet.pyplot("level_sheet")  # before the shots, so a missing matplotlib says so at once
    os.makedirs(args.out, exist_ok=True)
    names = titles()
    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            paths = list(pool.map(lambda n: shoot(args.game, n, args.seed, args.out), range(1, 201)))
    except RuntimeError as e:
        print(e, file=sys.stderr)
        return 1
    contact_sheet.write_sheet([(names[n], p) for n, p in zip(range(1, 201), paths)], args.sheet, COLUMNS, (1.3, 1.45),
                              rows_of=(TOP, BOTTOM), dpi=60, title_size=8, tool="level_sheet")
    print(f"sheet: {args.sheet}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
