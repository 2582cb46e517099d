#!/usr/bin/env python3
"""Turns level recipes into the game's level files.

A recipe (tools/levelgen/recipes/NNN.json) describes one level in a designer's terms: the board
drawn as rows of cell tokens, the targets, moves, colour weights and any spawn rules. This tool
writes it as a Tiled map, "assets/Sugary_glen/levels/N.tmx", with every layer visible and the
project's tilesets, so the file opens in Tiled showing the board the game starts from.

    python3 tools/levelgen/levelgen.py              # every recipe
    python3 tools/levelgen/levelgen.py 6 12-15      # some levels
    python3 tools/levelgen/levelgen.py --check      # fail when a level file differs from its recipe

Recipe keys:
  level, note          the level number; one line on what the level is for
  moves                moves allowed (the tuner rewrites it)
  weights              colour weights of new pieces, element ids 1, 2, ... (the tuner may rewrite it)
  targets              [[target kind, amount], ...], at most five
  board                rows of cell tokens separated by spaces, the top row first (see TOKENS)
  belts                belts, each a list of [col, row] board cells in travel order (row 0 at the bottom)
  properties           any further map property, written as given ("drop_monster_prob", ...)
  coins, stars_ratio, unlock_booster, boss_mode, fall_point   optional; fall points default to
                       the top playable cell of each column that is no portal exit

Cell tokens: "_" a hole, "." a playable cell that starts with a random piece, or an element id
(the starting piece, obstacle or collectible of Part "element catalogue"); then any of the marks
  c  one-layer cover        C  two-layer cover
  i  ice                    k  lock          w  burrowing monster
  v  vine lock              W  watered vine lock (the top of a vine)
  e  cake exit              pN portal entrance N (1-16)    qN portal exit N
  tN time bomb that starts at N turns
for example "30" (a rock), ".c" (a random piece on a cover), "3i" (a yellow piece under ice).
"""
import argparse
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RECIPES = os.path.join(HERE, "recipes")
LEVELS = os.path.join(ROOT, "assets", "Sugary_glen", "levels")

TILE = 87
BACKGROUND = "#4a2f6b"  # the board's backdrop colour as a designer sees it in Tiled

# Tilesets in gid order: (name, picture, tiles, columns). A layer's value is gid - firstgid + 1.
TILESETS = [
    ("cells", "cell_bg.svg", 1, 1),
    ("jewels", "jewel_tiles.svg", 80, 10),
    ("masks", "mask_tiles.svg", 5, 5),
    ("covers", "cover_tiles.svg", 2, 2),
    ("channels", "channel_tiles.svg", 32, 16),
    ("symbol", "symbol_tiles.svg", 1, 1),
    ("belts", "belt_tiles.svg", 12, 12),
]
FIRSTGID = {}
_gid = 1
for _name, _pic, _count, _cols in TILESETS:
    FIRSTGID[_name] = _gid
    _gid += _count

MASK_MARKS = {"i": 1, "k": 2, "w": 3, "v": 4, "W": 5}
TOKEN = re.compile(r"^(_|\.|\d+)((?:[cCikwvWe]|[pqt]\d+)*)$")
MARK = re.compile(r"[cCikwvWe]|[pqt]\d+")
# Belt picture k by travel direction: the art turns the belt a quarter per k.
BELT_PICTURE = {(1, 0): 4, (0, -1): 1, (-1, 0): 2, (0, 1): 3}


class RecipeError(Exception):
    pass


def parse_cell(token, where):
    m = TOKEN.match(token)
    if not m:
        raise RecipeError(f"{where}: cell token '{token}' is not a hole, '.', or an element id with marks")
    cell = {"playable": m.group(1) != "_", "jewel": None, "cover": 0, "mask": 0, "symbol": False,
            "channel": 0, "timer": None}
    if m.group(1) not in ("_", "."):
        cell["jewel"] = int(m.group(1))
        if not 1 <= cell["jewel"] <= 78:
            raise RecipeError(f"{where}: element id {cell['jewel']} is outside 1 to 78")
    for mark in MARK.findall(m.group(2)):
        if mark == "c":
            cell["cover"] = 1
        elif mark == "C":
            cell["cover"] = 2
        elif mark in MASK_MARKS:
            cell["mask"] = MASK_MARKS[mark]
        elif mark == "e":
            cell["symbol"] = True
        elif mark[0] in "pq":
            n = int(mark[1:])
            if not 1 <= n <= 16:
                raise RecipeError(f"{where}: portal number {n} is outside 1 to 16")
            cell["channel"] = n if mark[0] == "p" else n + 16
        elif mark[0] == "t":
            cell["timer"] = int(mark[1:])
    return cell


def parse_board(recipe):
    rows = recipe["board"]
    grid = [[parse_cell(t, f"level {recipe['level']} row {r + 1} col {c}") for c, t in enumerate(line.split())]
            for r, line in enumerate(rows)]
    width = len(grid[0])
    if any(len(row) != width for row in grid):
        raise RecipeError(f"level {recipe['level']}: board rows differ in length")
    if width > 11 or len(grid) > 11:
        raise RecipeError(f"level {recipe['level']}: the board is at most 11 by 11")
    return grid


def board_row(grid, file_row):
    return len(grid) - 1 - file_row


def default_fall_points(grid):
    """Each column's top playable cell feeds the column, unless a portal feeds it instead."""
    points = []
    for col in range(len(grid[0])):
        for file_row, row in enumerate(grid):
            cell = row[col]
            if cell["playable"]:
                if cell["channel"] <= 16:
                    points.append((col, board_row(grid, file_row)))
                break
    return ";".join(f"{c},{r}" for c, r in points)


def belt_layer(recipe, grid):
    values = {}
    for belt in recipe.get("belts", []):
        n = len(belt)
        closed = n > 2 and abs(belt[0][0] - belt[-1][0]) + abs(belt[0][1] - belt[-1][1]) == 1
        for i, (c, r) in enumerate(belt):
            if i + 1 < n:
                nxt = belt[i + 1]
            elif closed:
                nxt = belt[0]
            else:
                prev = belt[i - 1]
                nxt = (2 * c - prev[0], 2 * r - prev[1])
            step = (nxt[0] - c, nxt[1] - r)
            if step not in BELT_PICTURE:
                raise RecipeError(f"level {recipe['level']}: belt cells ({c},{r}) and {tuple(nxt)} are not neighbours")
            values[(c, r)] = BELT_PICTURE[step]
    return values


def csv_layer(grid, value_of):
    lines = []
    for file_row, row in enumerate(grid):
        lines.append(",".join(str(value_of(col, file_row, cell)) for col, cell in enumerate(row)))
    return ",\n".join(lines)


def gid(tileset, value):
    return FIRSTGID[tileset] + value - 1 if value and value > 0 else 0


def xml_escape(text):
    return str(text).replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;").replace(">", "&gt;")


def level_properties(recipe, grid):
    props = {}
    props["moves"] = str(recipe["moves"])
    props["coins"] = str(recipe.get("coins", 100))
    props["stars_ratio"] = recipe.get("stars_ratio", "0.3,0.6,1.0")
    targets = recipe["targets"]
    if not 1 <= len(targets) <= 5:
        raise RecipeError(f"level {recipe['level']}: a level has 1 to 5 targets")
    props["target_index"] = ",".join(str(k) for k, _ in targets)
    props["target_count"] = ",".join(str(n) for _, n in targets)
    props["ColorProbability"] = ",".join(str(w) for w in recipe["weights"])
    props["fall_point"] = recipe.get("fall_point", default_fall_points(grid))
    for key in ("unlock_booster", "boss_mode"):
        if key in recipe:
            props[key] = recipe[key]
    timers = []
    for file_row, row in enumerate(grid):
        for col, cell in enumerate(row):
            if cell["timer"] is not None:
                timers.append(f"{cell['timer']},{board_row(grid, file_row)},{col}")
    if timers:
        props["init_timer_count_pos"] = ";".join(timers)
    if recipe.get("belts"):
        props["belts"] = "|".join(";".join(f"{c},{r}" for c, r in belt) for belt in recipe["belts"])
    props.update(recipe.get("properties", {}))
    return props


def tmx_text(recipe):
    grid = parse_board(recipe)
    width, height = len(grid[0]), len(grid)
    belts = belt_layer(recipe, grid)
    props = level_properties(recipe, grid)

    def uses(key):
        return any(cell[key] for row in grid for cell in row)

    layers = [("blocks", lambda c, r, cell: gid("cells", 1) if cell["playable"] else 0)]
    if belts:
        layers.append(("belts", lambda c, r, cell: gid("belts", belts.get((c, board_row(grid, r)), 0))))
    if uses("cover"):
        layers.append(("covers", lambda c, r, cell: gid("covers", cell["cover"])))
    layers.append(("jewels", lambda c, r, cell: gid("jewels", cell["jewel"])))
    if uses("mask"):
        layers.append(("masks", lambda c, r, cell: gid("masks", cell["mask"])))
    if uses("symbol"):
        layers.append(("symbol", lambda c, r, cell: gid("symbol", 1) if cell["symbol"] else 0))
    if uses("channel"):
        layers.append(("channels", lambda c, r, cell: gid("channels", cell["channel"])))

    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
           f'width="{width}" height="{height}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0" '
           f'backgroundcolor="{BACKGROUND}" nextlayerid="{len(layers) + 1}" nextobjectid="1">',
           " <properties>"]
    out += [f'  <property name="{k}" value="{xml_escape(v)}"/>' for k, v in props.items()]
    out.append(" </properties>")
    for name, picture, count, columns in TILESETS:
        rows = (count + columns - 1) // columns
        out.append(f' <tileset firstgid="{FIRSTGID[name]}" name="{name}" tilewidth="{TILE}" tileheight="{TILE}" '
                   f'tilecount="{count}" columns="{columns}">')
        out.append(f'  <image source="{picture}" width="{columns * TILE}" height="{rows * TILE}"/>')
        out.append(" </tileset>")
    for layer_id, (name, value_of) in enumerate(layers, start=1):
        out.append(f' <layer id="{layer_id}" name="{name}" width="{width}" height="{height}">')
        out.append('  <data encoding="csv">')
        out.append(csv_layer(grid, value_of))
        out.append("</data>")
        out.append(" </layer>")
    out.append("</map>")
    return "\n".join(out) + "\n"


def recipe_path(level):
    return os.path.join(RECIPES, f"{level:03d}.json")


def load_recipe(level, folder=RECIPES):
    with open(os.path.join(folder, f"{level:03d}.json"), encoding="utf-8") as f:
        recipe = json.load(f)
    if recipe.get("level") != level:
        raise RecipeError(f"recipe {level:03d}.json says it is level {recipe.get('level')}")
    return recipe


def recipe_text(recipe):
    """A recipe as JSON with one board row per line and short lists kept on one line, so a
    designer (or the tuner) reads and edits it easily."""
    lines = ["{"]
    items = list(recipe.items())
    for i, (key, value) in enumerate(items):
        comma = "," if i + 1 < len(items) else ""
        if key == "board":
            rows = ",\n".join("  " + json.dumps(row) for row in value)
            lines.append(f' "board": [\n{rows}\n ]{comma}')
        elif isinstance(value, dict):
            body = ",\n".join(f"  {json.dumps(k)}: {json.dumps(v)}" for k, v in value.items())
            lines.append(f" {json.dumps(key)}: {{\n{body}\n }}{comma}")
        else:
            lines.append(f" {json.dumps(key)}: {json.dumps(value, ensure_ascii=False)}{comma}")
    lines.append("}")
    return "\n".join(lines) + "\n"


def write_recipe(recipe, folder=RECIPES):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, f"{recipe['level']:03d}.json"), "w", encoding="utf-8") as f:
        f.write(recipe_text(recipe))


def level_numbers(specs):
    numbers = []
    for spec in specs:
        if re.fullmatch(r"\d+-\d+", spec):
            a, b = map(int, spec.split("-"))
            numbers += range(a, b + 1)
        elif spec.isdigit():
            numbers.append(int(spec))
        else:
            raise RecipeError(f"'{spec}' is not a level number or range")
    return numbers


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("levels", nargs="*", help="level numbers or ranges (default: every recipe)")
    parser.add_argument("--recipes", default=RECIPES, help="folder of the recipes")
    parser.add_argument("--out", default=LEVELS, help="folder the level files go to")
    parser.add_argument("--check", action="store_true", help="only report level files that differ from their recipe")
    args = parser.parse_args(argv)
    try:
        if args.levels:
            numbers = level_numbers(args.levels)
        else:
            numbers = sorted(int(n[:-5]) for n in os.listdir(args.recipes) if re.fullmatch(r"\d+\.json", n))
        stale = []
        for n in numbers:
            text = tmx_text(load_recipe(n, args.recipes))
            path = os.path.join(args.out, f"{n}.tmx")
            if args.check:
                if not os.path.exists(path) or open(path, encoding="utf-8").read() != text:
                    stale.append(n)
                continue
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    except (RecipeError, OSError, ValueError, KeyError) as e:
        print(f"levelgen: {e}", file=sys.stderr)
        return 1
    if args.check:
        if stale:
            print("levelgen: level files differ from their recipes: " + " ".join(map(str, stale)), file=sys.stderr)
            return 1
        print(f"levelgen: {len(numbers)} level files match their recipes")
        return 0
    print(f"levelgen: wrote {len(numbers)} level files to {os.path.normpath(args.out)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
