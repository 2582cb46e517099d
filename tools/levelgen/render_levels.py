#!/usr/bin/env python3
"""Draws every level with Tiled's own renderer and checks that each shows what the game reads.

All 200 levels go into one Tiled world (a grid of maps) that `tmxrasterizer` draws in a single
process per layer, so the whole check takes a few seconds. For every level, each cell that holds
a tile of a checked layer ("blocks", "jewels", "masks", "covers") must show something in that
layer's picture: a level with hidden layers or a tileset picture Tiled cannot draw fails.

    python3 tools/levelgen/render_levels.py            # check; exit 1 on a level that draws empty
    python3 tools/levelgen/render_levels.py --out DIR  # also keep the pictures (all.png, one per layer)
    python3 tools/levelgen/render_levels.py --level 19 --out DIR   # one level at full size, to look at

Needs Debian's `tiled` (tmxrasterizer) and `libqt5svg5` (the tilesets are SVG); runs headless
with QT_QPA_PLATFORM=offscreen. Exit code 77 when tmxrasterizer is not installed.
"""
import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Sugary_glen", "levels"))
CHECKED_LAYERS = ["blocks", "jewels", "masks", "covers"]
TILE = 87    # a tile in the level files
PIXELS = 6   # a tile in the check pictures
PITCH = 10   # tiles from one level to the next in the world grid
ROW = 20     # levels per world row


def read_png(path):
    """(width, height, rows of RGBA bytes) of an 8-bit RGBA or RGB PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos, idat, width = 8, [], 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB or RGBA pictures are read")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b, c = prev[i], prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if channels == 3:
            line = bytearray(b for i in range(width) for b in (*line[3 * i:3 * i + 3], 255))
        rows.append(line)
        prev = line if channels == 4 else bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    return width, height, rows


def level_files(folder):
    return sorted((int(n[:-4]) for n in os.listdir(folder) if n[:-4].isdigit() and n.endswith(".tmx")))


def layer_cells(path):
    """{layer name: set of (col, file row) holding a tile}, and which layers are saved hidden."""
    root = ET.parse(path).getroot()
    cells, hidden = {}, []
    for layer in root.findall("layer"):
        name = layer.get("name")
        if layer.get("visible") == "0":
            hidden.append(name)
        width = int(layer.get("width"))
        values = [int(v) for v in layer.find("data").text.replace("\n", "").split(",") if v.strip()]
        cells[name] = {(i % width, i // width) for i, v in enumerate(values) if v > 0}
    return cells, hidden


def rasterize(source, out, layers=None, tilesize=PIXELS):
    # A world is drawn by scale (its tile size option applies to single maps only).
    cmd = ["tmxrasterizer", "--scale", repr(tilesize / TILE)]
    for layer in layers or []:
        cmd += ["--show-layer", layer]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run(cmd + [source, out], env=env, capture_output=True, text=True, timeout=300)
    if done.returncode != 0 or not os.path.exists(out):
        raise RuntimeError(f"tmxrasterizer failed on {source}: {done.stderr.strip()}")


def write_world(levels, folder, path):
    maps = [{"fileName": os.path.join(folder, f"{n}.tmx"), "x": (i % ROW) * PITCH * TILE,
             "y": (i // ROW) * PITCH * TILE, "width": 11 * TILE, "height": 11 * TILE} for i, n in enumerate(levels)]
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"type": "world", "onlyShowAdjacentMaps": False, "maps": maps}, f)


def drawn_cells(picture, index, cells):
    """The cells of level `index` (its place in the world) whose tile shows some opaque pixels."""
    width, height, rows = picture
    ox, oy = (index % ROW) * PITCH * PIXELS, (index // ROW) * PITCH * PIXELS
    shown = set()
    for col, row in cells:
        x0, y0 = ox + col * PIXELS, oy + row * PIXELS
        seen = 0
        for y in range(y0 + 1, min(y0 + PIXELS - 1, height)):
            line = rows[y]
            seen += sum(1 for x in range(x0 + 1, min(x0 + PIXELS - 1, width)) if line[4 * x + 3] > 8)
        if seen:
            shown.add((col, row))
    return shown


def check(folder, out_dir):
    levels = level_files(folder)
    problems = []
    layers = {}
    for n in levels:
        cells, hidden = layer_cells(os.path.join(folder, f"{n}.tmx"))
        layers[n] = cells
        for name in hidden:
            problems.append(f"{n}.tmx: layer \"{name}\" is saved hidden, so Tiled does not show it")
    with tempfile.TemporaryDirectory() as tmp:
        world = os.path.join(tmp, "levels.world")
        write_world(levels, folder, world)
        for name in CHECKED_LAYERS:
            picture_path = os.path.join(tmp, f"{name}.png")
            rasterize(world, picture_path, [name])
            picture = read_png(picture_path)
            for index, n in enumerate(levels):
                want = layers[n].get(name, set())
                missing = want - drawn_cells(picture, index, want)
                if missing:
                    col, row = sorted(missing)[0]
                    problems.append(f"{n}.tmx: layer \"{name}\" draws nothing in {len(missing)} of its "
                                    f"{len(want)} cells (first: column {col}, file row {row})")
            if out_dir:
                shutil.copy(picture_path, os.path.join(out_dir, f"{name}.png"))
        if out_dir:
            rasterize(world, os.path.join(out_dir, "all.png"))
    for p in problems:
        print(p)
    if problems:
        print(f"render_levels: {len(problems)} problems in {len(levels)} levels", file=sys.stderr)
        return 1
    print(f"render_levels: all {len(levels)} levels draw every cell of {', '.join(CHECKED_LAYERS)}")
    return 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", default=LEVELS, help="folder of the level files")
    parser.add_argument("--out", help="folder to keep the pictures in")
    parser.add_argument("--level", type=int, help="draw this one level at full size into --out")
    args = parser.parse_args(argv)
    if not shutil.which("tmxrasterizer"):
        print("render_levels: tmxrasterizer is not installed (Debian package tiled); skipped", file=sys.stderr)
        return 77
    if args.out:
        os.makedirs(args.out, exist_ok=True)
    try:
        if args.level:
            out = os.path.join(args.out or ".", f"level_{args.level}.png")
            rasterize(os.path.join(args.levels, f"{args.level}.tmx"), out, tilesize=TILE)
            print(out)
            return 0
        return check(args.levels, args.out)
    except (RuntimeError, ValueError, OSError, subprocess.TimeoutExpired) as e:
        print(f"render_levels: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
