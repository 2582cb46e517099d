#!/usr/bin/env python3
"""Writes the level map file Sugary_glen/map/map.tmx: 200 level buttons along a winding path.

The path swings left and right once per screen (911 units), so the road painted on the map
pages (tools/make_placeholder_art.py draws it from road_x below) joins up from page to page.
Levels sit at equal steps along the road from just above the bottom bar to just below the
top bar of the last page. Boss levels (15, 35, ..., 195) get type 2. Run it from anywhere:

    python3 tools/make_level_map.py [--out ASSETS_DIR]
"""
import argparse
import math
import os
import sys

PAGE = 911.0
WIDTH = 512.0
CONTENT = 30.3 * PAGE
FIRST_Y = 230.0            # level 1, above the bottom bar
LAST_Y = 29.2 * PAGE + 640  # level 200, below the top bar on the last screen
AMPLITUDE = 150.0
BUTTON = 87.0               # an object is its button's 87 by 87 square
LEVELS = 200
BOSS_LEVELS = set(range(15, 200, 20))
TILE = 32


def road_x(y):
    """Centre of the road at height y (map units, y up)."""
    return WIDTH / 2 + AMPLITUDE * math.sin(2 * math.pi * y / PAGE)


def level_centres():
    """(x, y) of the 200 button centres, evenly spaced along the road."""
    steps = 20000
    ys = [FIRST_Y + (LAST_Y - FIRST_Y) * i / steps for i in range(steps + 1)]
    lengths = [0.0]
    for a, b in zip(ys, ys[1:]):
        lengths.append(lengths[-1] + math.hypot(road_x(b) - road_x(a), b - a))
    total = lengths[-1]
    out, j = [], 0
    for n in range(LEVELS):
        want = total * n / (LEVELS - 1)
        while j < steps and lengths[j + 1] < want:
            j += 1
        y = ys[j]
        out.append((road_x(y), y))
    return out


def tmx():
    rows = int(math.ceil(CONTENT / TILE))
    height = rows * TILE
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
        f'width="{int(WIDTH // TILE)}" height="{rows}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0" '
        f'nextlayerid="2" nextobjectid="{LEVELS + 1}">',
        ' <objectgroup id="1" name="level">',
    ]
    for n, (cx, cy) in enumerate(level_centres(), start=1):
        x = cx - BUTTON / 2   # lower left corner, y up, as the game reads it
        y = cy - BUTTON / 2
        file_y = height - y - BUTTON  # Tiled keeps the top edge, y down
        kind = 2 if n in BOSS_LEVELS else 1
        lines.append(f'  <object id="{n}" name="{n}" type="{kind}" x="{x:.1f}" y="{file_y:.1f}" '
                     f'width="{BUTTON:.0f}" height="{BUTTON:.0f}">')
        lines.append('   <properties>')
        lines.append(f'    <property name="x" type="float" value="{x:.1f}"/>')
        lines.append(f'    <property name="y" type="float" value="{y:.1f}"/>')
        lines.append(f'    <property name="type" type="int" value="{kind}"/>')
        lines.append('   </properties>')
        lines.append('  </object>')
    lines += [' </objectgroup>', '</map>', '']
    return "\n".join(lines)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="assets folder to write into")
    args = parser.parse_args(argv)
    path = os.path.join(args.out, "Sugary_glen", "map", "map.tmx")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(tmx())
    print(f"wrote {os.path.normpath(path)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
