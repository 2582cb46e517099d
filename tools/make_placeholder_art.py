#!/usr/bin/env python3
"""Writes the placeholder pictures of the board under assets/ as SVG files.

Every picture the board names gets a stand-in until painted art (a PNG of the same stem)
is dropped next to it. Pieces are 87 by 87, the size of a cell, so a piece standing on
its cell's bottom edge is centred in the cell. The six piece colours also have six shapes,
so a colour-blind player can tell them apart. Run it from anywhere:

    python3 tools/make_placeholder_art.py [--out ASSETS_DIR]
"""
import argparse
import math
import os
import sys

CELL = 87
# Piece colour index 0..5: (name, fill, dark edge, shape). Matches src/platform/GemPalette.cpp.
GEMS = [
    ("red", "#e22e3a", "#8c1018", "heart"),
    ("orange", "#f78c1a", "#9a4e00", "square"),
    ("yellow", "#f6d624", "#9a7f00", "star"),
    ("green", "#3ab448", "#16651f", "triangle"),
    ("blue", "#2c76e8", "#0f3a85", "diamond"),
    ("purple", "#9c40ce", "#561c78", "hexagon"),
]
GREY = ("white", "#e8e8f0", "#8a8a9a", "circle")


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def gloss(gid, fill):
    """A radial gradient that makes a flat colour look like a shiny sweet."""
    return (f'<radialGradient id="{gid}" cx="0.38" cy="0.32" r="0.75">'
            f'<stop offset="0" stop-color="#ffffff" stop-opacity="0.85"/>'
            f'<stop offset="0.28" stop-color="{fill}"/>'
            f'<stop offset="1" stop-color="{fill}"/></radialGradient>')


def polygon(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def regular(n, r, cx=43.5, cy=43.5, start=-90.0):
    return [(cx + r * math.cos(math.radians(start + 360 * i / n)),
             cy + r * math.sin(math.radians(start + 360 * i / n))) for i in range(n)]


def star_points(r_out, r_in, cx=43.5, cy=44.5):
    pts = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(-90 + 36 * i)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def shape_element(shape, fill_ref, edge, scale=1.0):
    """One piece shape, filling most of the cell, centred on it."""
    s = scale
    if shape == "heart":
        return (f'<path d="M43.5 {72*s+43.5*(1-s):.1f} C {10*s+43.5*(1-s):.1f} {50*s+43.5*(1-s):.1f} '
                f'{8*s+43.5*(1-s):.1f} {20*s+43.5*(1-s):.1f} {27*s+43.5*(1-s):.1f} {17*s+43.5*(1-s):.1f} '
                f'C {36*s+43.5*(1-s):.1f} {15*s+43.5*(1-s):.1f} 43.5 {24*s+43.5*(1-s):.1f} 43.5 {28*s+43.5*(1-s):.1f} '
                f'C 43.5 {24*s+43.5*(1-s):.1f} {51*s+43.5*(1-s):.1f} {15*s+43.5*(1-s):.1f} {60*s+43.5*(1-s):.1f} {17*s+43.5*(1-s):.1f} '
                f'C {79*s+43.5*(1-s):.1f} {20*s+43.5*(1-s):.1f} {77*s+43.5*(1-s):.1f} {50*s+43.5*(1-s):.1f} 43.5 {72*s+43.5*(1-s):.1f} Z" '
                f'fill="{fill_ref}" stroke="{edge}" stroke-width="3"/>')
    if shape == "square":
        w = 58 * s
        return (f'<rect x="{43.5-w/2:.1f}" y="{43.5-w/2:.1f}" width="{w:.1f}" height="{w:.1f}" rx="{12*s:.1f}" '
                f'fill="{fill_ref}" stroke="{edge}" stroke-width="3"/>')
    if shape == "star":
        return f'<polygon points="{polygon(star_points(36*s, 16*s))}" fill="{fill_ref}" stroke="{edge}" stroke-width="3" stroke-linejoin="round"/>'
    if shape == "triangle":
        return f'<polygon points="{polygon(regular(3, 36*s, cy=48))}" fill="{fill_ref}" stroke="{edge}" stroke-width="3" stroke-linejoin="round"/>'
    if shape == "diamond":
        return f'<polygon points="{polygon([(43.5, 43.5-36*s), (43.5+28*s, 43.5), (43.5, 43.5+36*s), (43.5-28*s, 43.5)])}" fill="{fill_ref}" stroke="{edge}" stroke-width="3" stroke-linejoin="round"/>'
    if shape == "hexagon":
        return f'<polygon points="{polygon(regular(6, 33*s, start=0))}" fill="{fill_ref}" stroke="{edge}" stroke-width="3" stroke-linejoin="round"/>'
    return f'<circle cx="43.5" cy="43.5" r="{31*s:.1f}" fill="{fill_ref}" stroke="{edge}" stroke-width="3"/>'


SHINE = '<ellipse cx="31" cy="29" rx="7" ry="4" fill="#ffffff" opacity="0.55" transform="rotate(-35 31 29)"/>'


def gem(gem_def, extra="", scale=1.0):
    """A piece: its colour's shape with a glint, plus any special marking on top."""
    name, fill, edge, shape = gem_def
    return svg(CELL, CELL, shape_element(shape, "url(#g)", edge, scale) + SHINE + extra, gloss("g", fill))


def stripes(vertical):
    """White candy stripes across the piece: a line blaster's look."""
    lines = []
    for off in (-14, 0, 14):
        if vertical:
            lines.append(f'<rect x="{43.5+off-3:.1f}" y="14" width="6" height="60" rx="3" fill="#ffffff" opacity="0.9"/>')
        else:
            lines.append(f'<rect x="14" y="{43.5+off-3:.1f}" width="60" height="6" rx="3" fill="#ffffff" opacity="0.9"/>')
    return "".join(lines)


def wrapped(gem_def):
    """A bomb: the piece in a candy wrapper with twisted ends and a white band."""
    name, fill, edge, shape = gem_def
    body = (f'<polygon points="4,26 18,38 18,50 4,62" fill="{fill}" stroke="{edge}" stroke-width="2.5"/>'
            f'<polygon points="83,26 69,38 69,50 83,62" fill="{fill}" stroke="{edge}" stroke-width="2.5"/>'
            f'<rect x="15" y="15" width="57" height="57" rx="14" fill="url(#g)" stroke="{edge}" stroke-width="3"/>'
            + shape_element(shape, "#ffffff", edge, 0.45).replace('stroke-width="3"', 'stroke-width="2"')
            + f'<rect x="15" y="15" width="57" height="57" rx="14" fill="none" stroke="#ffffff" stroke-width="3" stroke-dasharray="6 5"/>')
    return svg(CELL, CELL, body, gloss("g", fill))


def rainbow_ball():
    parts = []
    for i, g in enumerate(GEMS):
        a0, a1 = math.radians(60 * i - 90), math.radians(60 * (i + 1) - 90)
        x0, y0 = 43.5 + 33 * math.cos(a0), 43.5 + 33 * math.sin(a0)
        x1, y1 = 43.5 + 33 * math.cos(a1), 43.5 + 33 * math.sin(a1)
        parts.append(f'<path d="M43.5 43.5 L{x0:.1f} {y0:.1f} A33 33 0 0 1 {x1:.1f} {y1:.1f} Z" fill="{g[1]}"/>')
    parts.append('<circle cx="43.5" cy="43.5" r="33" fill="url(#g)" stroke="#3a2a4a" stroke-width="3"/>')
    parts.append('<circle cx="43.5" cy="43.5" r="11" fill="#ffffff" stroke="#3a2a4a" stroke-width="2"/>')
    shine = ('<radialGradient id="g" cx="0.35" cy="0.3" r="0.7"><stop offset="0" stop-color="#fff" stop-opacity="0.9"/>'
             '<stop offset="0.35" stop-color="#fff" stop-opacity="0"/></radialGradient>')
    return svg(CELL, CELL, "".join(parts), shine)


def monster(gem_def):
    name, fill, edge, _ = gem_def
    body = (f'<path d="M12 74 C10 30 24 12 43.5 12 C63 12 77 30 75 74 L66 66 L58 74 L50 66 L43.5 74 L37 66 L29 74 L21 66 Z" '
            f'fill="url(#g)" stroke="{edge}" stroke-width="3"/>'
            '<circle cx="32" cy="36" r="9" fill="#fff" stroke="#222" stroke-width="2"/><circle cx="34" cy="37" r="4" fill="#222"/>'
            '<circle cx="55" cy="36" r="9" fill="#fff" stroke="#222" stroke-width="2"/><circle cx="57" cy="37" r="4" fill="#222"/>'
            '<path d="M30 52 Q43.5 62 57 52" fill="none" stroke="#222" stroke-width="3" stroke-linecap="round"/>')
    return svg(CELL, CELL, body, gloss("g", fill))


def time_bomb(gem_def):
    """A round bomb with a fuse; the bottom is kept dark and plain for its counter."""
    name, fill, edge, shape = gem_def
    body = (f'<path d="M52 20 Q60 8 70 12" fill="none" stroke="#5a3a1a" stroke-width="4" stroke-linecap="round"/>'
            '<circle cx="71" cy="11" r="4" fill="#ffb020"/>'
            f'<circle cx="43.5" cy="46" r="30" fill="url(#g)" stroke="{edge}" stroke-width="3"/>'
            '<rect x="44" y="14" width="12" height="10" rx="2" fill="#555" stroke="#222" stroke-width="2"/>'
            f'<g transform="translate(30.45 19) scale(0.3)">{shape_element(shape, "#ffffff", edge)}</g>'
            '<circle cx="43.5" cy="61" r="13" fill="#2a1a1a" opacity="0.8"/>')
    return svg(CELL, CELL, body, gloss("g", fill))


def basket(gem_def):
    name, fill, edge, shape = gem_def
    weave = "".join(f'<line x1="{16+i*11}" y1="42" x2="{22+i*11}" y2="74" stroke="{edge}" stroke-width="2" opacity="0.6"/>'
                    for i in range(6))
    body = (f'<path d="M20 42 Q43.5 4 67 42" fill="none" stroke="#8a5a2a" stroke-width="5"/>'
            f'<path d="M10 40 L77 40 L68 76 L19 76 Z" fill="url(#g)" stroke="#6a3e14" stroke-width="3"/>{weave}'
            + f'<g transform="translate(21.75 17.4) scale(0.5)">{shape_element(shape, "#ffffff", edge)}</g>')
    return svg(CELL, CELL, body, gloss("g", fill))


def coloured_block(gem_def):
    name, fill, edge, shape = gem_def
    body = ('<rect x="4" y="4" width="79" height="79" rx="8" fill="#b9865a" stroke="#6a4524" stroke-width="3"/>'
            '<rect x="10" y="10" width="67" height="67" rx="5" fill="none" stroke="#8e6038" stroke-width="2"/>'
            + shape_element(shape, fill, edge, 0.72))
    return svg(CELL, CELL, body)


def crate(dark=False):
    wood, line = ("#a06a3a", "#5a3416") if not dark else ("#8a7a6a", "#4a3e34")
    body = (f'<rect x="4" y="4" width="79" height="79" rx="6" fill="{wood}" stroke="{line}" stroke-width="3"/>'
            + "".join(f'<line x1="6" y1="{y}" x2="81" y2="{y}" stroke="{line}" stroke-width="2"/>' for y in (30, 57))
            + f'<line x1="8" y1="8" x2="79" y2="79" stroke="{line}" stroke-width="5"/>')
    return svg(CELL, CELL, body)


def rock(cracks):
    crack_paths = ['M30 20 L40 40 L32 55', 'M60 22 L50 44 L62 62', 'M20 60 L43 50 L70 66']
    body = ('<polygon points="10,58 18,20 44,8 72,18 80,52 64,80 24,80" fill="url(#g)" stroke="#3e3e48" stroke-width="3"/>'
            + "".join(f'<path d="{p}" fill="none" stroke="#2a2a30" stroke-width="3"/>' for p in crack_paths[:cracks]))
    return svg(CELL, CELL, body, gloss("g", "#8c8c9c"))


def seed(stage):
    sprout = ["", '<path d="M43.5 30 Q40 18 30 16 Q38 26 43.5 30" fill="#5ac85a"/>',
              '<path d="M43.5 30 Q40 12 24 10 Q34 26 43.5 30 M43.5 30 Q48 14 62 12 Q54 26 43.5 30" fill="#4ab84a"/>'][stage]
    body = ('<ellipse cx="43.5" cy="55" rx="26" ry="22" fill="url(#g)" stroke="#5a3a14" stroke-width="3"/>'
            '<path d="M43.5 34 L43.5 76" stroke="#5a3a14" stroke-width="2"/>' + sprout)
    return svg(CELL, CELL, body, gloss("g", "#b8843a"))


def flower():
    petals = "".join(f'<circle cx="{43.5+20*math.cos(a):.1f}" cy="{43.5+20*math.sin(a):.1f}" r="14" fill="#ff7ab8" stroke="#b03a78" stroke-width="2"/>'
                     for a in [math.radians(72 * i - 90) for i in range(5)])
    return svg(CELL, CELL, petals + '<circle cx="43.5" cy="43.5" r="13" fill="#ffd83a" stroke="#b08a00" stroke-width="2"/>')


def lollipop(double):
    swirl = '<path d="M43.5 30 a8 8 0 1 1 -8 8 a14 14 0 1 1 14 14" fill="none" stroke="#ffffff" stroke-width="4"/>'
    candy = '<circle cx="43.5" cy="36" r="24" fill="url(#g)" stroke="#a01e5a" stroke-width="3"/>' + swirl
    stick = '<rect x="40.5" y="58" width="6" height="24" rx="3" fill="#f4e8d0" stroke="#a08a60" stroke-width="1.5"/>'
    body = stick + candy
    if double:
        body = ('<g transform="translate(-12 4) scale(0.8)">' + stick + candy + '</g>'
                '<g transform="translate(28 4) scale(0.8)">' + stick + candy + '</g>')
    return svg(CELL, CELL, body, gloss("g", "#ff4a9a"))


def cake(kind):
    colours = [("#ff9ac8", "#c04a80"), ("#fff0a0", "#b09a30"), ("#a8e8ff", "#3a8ab0"), ("#c8a0ff", "#6a3ab0")]
    cream, line = colours[kind]
    body = (f'<path d="M12 48 L75 48 L70 78 L17 78 Z" fill="#c88a4a" stroke="#6a4018" stroke-width="3"/>'
            f'<path d="M10 48 Q14 30 43.5 26 Q73 30 77 48 Q70 56 62 48 Q54 56 46 48 Q38 56 30 48 Q22 56 10 48 Z" fill="{cream}" stroke="{line}" stroke-width="3"/>'
            '<circle cx="43.5" cy="22" r="7" fill="#e8202a" stroke="#8a0a10" stroke-width="2"/>'
            f'<text x="43.5" y="71" font-family="DejaVu Sans" font-size="16" font-weight="bold" text-anchor="middle" fill="#ffffff">{kind+1}</text>')
    return svg(CELL, CELL, body)


def chocolate():
    grid = "".join(f'<rect x="{8+i*25}" y="{8+j*25}" width="21" height="21" rx="3" fill="#7a4a26" stroke="#3e200c" stroke-width="2"/>'
                   for i in range(3) for j in range(3))
    return svg(CELL, CELL, '<rect x="4" y="4" width="79" height="79" rx="6" fill="#5a3418"/>' + grid)


def choco_machine():
    body = ('<rect x="6" y="14" width="75" height="66" rx="8" fill="#9aa0aa" stroke="#4a4e56" stroke-width="3"/>'
            '<rect x="18" y="26" width="51" height="28" rx="4" fill="#5a3418" stroke="#2a1406" stroke-width="2"/>'
            '<path d="M30 54 Q30 70 36 70 Q40 70 40 54" fill="#5a3418"/>'
            '<circle cx="66" cy="68" r="5" fill="#e83a3a"/><rect x="34" y="6" width="19" height="10" fill="#6a6e76"/>')
    return svg(CELL, CELL, body)


def vine_seed():
    body = ('<ellipse cx="43.5" cy="50" rx="22" ry="28" fill="url(#g)" stroke="#1e5a1e" stroke-width="3"/>'
            '<path d="M43.5 22 Q30 10 20 16 M43.5 22 Q58 8 68 16" fill="none" stroke="#2a8a2a" stroke-width="4" stroke-linecap="round"/>'
            '<path d="M30 48 Q43.5 56 57 48" fill="none" stroke="#1e5a1e" stroke-width="2"/>')
    return svg(CELL, CELL, body, gloss("g", "#4ac04a"))


def ice():
    body = ('<rect x="3" y="3" width="81" height="81" rx="10" fill="#bfe9ff" fill-opacity="0.45" stroke="#ffffff" stroke-width="4"/>'
            '<path d="M12 30 L30 12 M12 50 L50 12 M60 78 L78 60" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.9"/>')
    return svg(CELL, CELL, body)


def lock():
    chain = "".join(f'<rect x="{x}" y="{y}" width="16" height="9" rx="4.5" fill="none" stroke="#7a7a86" stroke-width="3" transform="rotate(45 {x+8} {y+4.5})"/>'
                    for x, y in [(6, 6), (18, 18), (53, 53), (65, 65)])
    chain += "".join(f'<rect x="{x}" y="{y}" width="16" height="9" rx="4.5" fill="none" stroke="#7a7a86" stroke-width="3" transform="rotate(-45 {x+8} {y+4.5})"/>'
                     for x, y in [(65, 6), (53, 18), (18, 53), (6, 65)])
    padlock = ('<path d="M34 44 L34 36 Q43.5 22 53 36 L53 44" fill="none" stroke="#6a6a76" stroke-width="5"/>'
               '<rect x="28" y="42" width="31" height="26" rx="5" fill="#e0b030" stroke="#7a5a00" stroke-width="3"/>'
               '<circle cx="43.5" cy="53" r="4" fill="#4a3a00"/>')
    return svg(CELL, CELL, chain + padlock)


def vine_lock(watered):
    colour = "#2a9a3a" if not watered else "#2a9aa0"
    body = (f'<path d="M4 20 Q30 40 20 60 Q14 76 40 83 M83 18 Q56 36 66 58 Q74 76 48 83 M10 4 Q43.5 30 76 4" fill="none" stroke="{colour}" stroke-width="6" stroke-linecap="round"/>'
            + "".join(f'<ellipse cx="{x}" cy="{y}" rx="7" ry="4" fill="#5ad06a" transform="rotate(35 {x} {y})"/>' for x, y in [(24, 36), (62, 40), (30, 72), (56, 70), (43, 18)]))
    if watered:
        body += "".join(f'<path d="M{x} {y} q5 8 0 10 q-5 -2 0 -10" fill="#5ab8ff"/>' for x, y in [(40, 40), (20, 14), (68, 60)])
    return svg(CELL, CELL, body)


def burrow_monster():
    body = ('<ellipse cx="43.5" cy="70" rx="38" ry="14" fill="#8a5a2a" stroke="#4a2a0a" stroke-width="3"/>'
            '<path d="M20 70 Q20 30 43.5 30 Q67 30 67 70" fill="#b07a4a" stroke="#4a2a0a" stroke-width="3"/>'
            '<circle cx="35" cy="48" r="4" fill="#222"/><circle cx="52" cy="48" r="4" fill="#222"/>'
            '<ellipse cx="43.5" cy="57" rx="6" ry="4" fill="#ff8aa0"/>')
    return svg(CELL, CELL, body)


def cover(layers):
    fill = "#f3a6c8" if layers == 1 else "#c8589a"
    body = f'<rect x="2" y="2" width="83" height="83" rx="9" fill="{fill}" stroke="#8a2a5a" stroke-width="3"/>'
    if layers == 2:
        body += '<rect x="9" y="9" width="69" height="69" rx="6" fill="none" stroke="#ffffff" stroke-width="3" stroke-dasharray="8 5"/>'
    return svg(CELL, CELL, body)


def big_piece(small):
    scale = 0.55 if small else 1.0
    body = shape_element("circle", "url(#g)", "#9a2a6a", scale) + (
        '' if small else '<path d="M22 43.5 L65 43.5 M43.5 22 L43.5 65" stroke="#ffffff" stroke-width="4" opacity="0.6"/>')
    return svg(CELL, CELL, body, gloss("g", "#ff6ac0"))


def flash():
    g = ('<radialGradient id="w"><stop offset="0" stop-color="#fff" stop-opacity="1"/>'
         '<stop offset="0.6" stop-color="#fff" stop-opacity="0.7"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>')
    return svg(CELL, CELL, '<circle cx="43.5" cy="43.5" r="43" fill="url(#w)"/>', g)


def spin_star(fill, rainbow=False):
    if rainbow:
        parts = "".join(f'<polygon points="{polygon([(50, 50), (50 + 46 * math.cos(math.radians(60*i-90-12)), 50 + 46 * math.sin(math.radians(60*i-90-12))), (50 + 46 * math.cos(math.radians(60*i-90+12)), 50 + 46 * math.sin(math.radians(60*i-90+12)))])}" fill="{g[1]}"/>'
                        for i, g in enumerate(GEMS))
        return svg(100, 100, parts + '<circle cx="50" cy="50" r="14" fill="#ffffff"/>')
    return svg(100, 100, f'<polygon points="{polygon(star_points(46, 18, 50, 50))}" fill="{fill}" stroke="#ffffff" stroke-width="4" stroke-linejoin="round" opacity="0.9"/>')


def bullet():
    g = ('<linearGradient id="b" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="#fff" stop-opacity="0"/>'
         '<stop offset="1" stop-color="#fff8a0"/></linearGradient>')
    return svg(24, 96, '<rect x="6" y="10" width="12" height="86" rx="6" fill="url(#b)"/><circle cx="12" cy="12" r="10" fill="#fffbe0" stroke="#ffd040" stroke-width="3"/>', g)


def exit_symbol():
    return svg(60, 36, '<polygon points="6,4 54,4 30,32" fill="#ffe04a" stroke="#a07a00" stroke-width="3" stroke-linejoin="round"/>')


def hint_light(kind):
    """Hint outline pieces for one cell: 'end' (three sides), 'straight' (two parallel), 'corner'."""
    bar = 'fill="#fff27a" stroke="#ffb000" stroke-width="1.5"'
    top = f'<rect x="0" y="0" width="87" height="7" rx="3" {bar}/>'
    bottom = f'<rect x="0" y="80" width="87" height="7" rx="3" {bar}/>'
    left = f'<rect x="0" y="0" width="7" height="87" rx="3" {bar}/>'
    return svg(CELL, CELL, {"end": top + bottom + left, "straight": top + bottom, "corner": top + left}[kind])


def beam(gem_def):
    name, fill, edge, _ = gem_def
    return svg(100, 16, f'<rect x="0" y="2" width="100" height="12" rx="6" fill="{fill}" stroke="#ffffff" stroke-width="3"/>')


def belt(k):
    arrows = "".join(f'<polygon points="{x},30 {x+14},43.5 {x},57" fill="#ffd24a" opacity="0.9"/>' for x in (14, 36, 58))
    body = (f'<g transform="rotate({(k % 4) * 90} 43.5 43.5)"><rect x="0" y="8" width="87" height="71" fill="#5a5e6a" stroke="#2a2c34" stroke-width="3"/>'
            + arrows + '</g>')
    return svg(CELL, CELL, body)


def cell_tile():
    return svg(CELL, CELL, '<rect x="1" y="1" width="85" height="85" rx="6" fill="#ffffff" fill-opacity="0.16" stroke="#ffffff" stroke-opacity="0.35" stroke-width="2"/>')


def tile_sheet(labels, columns):
    """A level editor's tileset: one numbered 87 by 87 tile per value, pieces in their colour."""
    rows = (len(labels) + columns - 1) // columns
    tiles = []
    for i, (text, fill) in enumerate(labels):
        x, y = (i % columns) * CELL, (i // columns) * CELL
        tiles.append(f'<rect x="{x+2}" y="{y+2}" width="{CELL-4}" height="{CELL-4}" rx="8" fill="{fill}" stroke="#222" stroke-width="2"/>'
                     f'<text x="{x+43.5}" y="{y+54}" font-family="DejaVu Sans" font-size="26" font-weight="bold" '
                     f'text-anchor="middle" fill="#111">{text}</text>')
    return svg(columns * CELL, rows * CELL, "".join(tiles))


def level_background(k):
    """The play screen's backdrop: a soft sky over rolling candy hills, one hue per picture."""
    skies = [("#7a4fb8", "#e9a8d8"), ("#3f6fc0", "#a8e0f0"), ("#b85a7a", "#f8d0a0"),
             ("#3f8f7a", "#c8f0c0"), ("#8a4a9a", "#f0c0f0"), ("#4a5ab0", "#f0e0a8")]
    top, bottom = skies[k]
    g = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
         f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    hills = (f'<ellipse cx="90" cy="930" rx="260" ry="190" fill="#ffffff" opacity="0.18"/>'
             f'<ellipse cx="430" cy="960" rx="300" ry="210" fill="#ffffff" opacity="0.14"/>'
             + "".join(f'<circle cx="{40 + 83 * i}" cy="{120 + (i * 137) % 300}" r="{6 + (i * 7) % 10}" fill="#ffffff" opacity="0.25"/>'
                       for i in range(6)))
    return svg(512, 911, f'<rect width="512" height="911" fill="url(#sky)"/>{hills}', g)


def cell_highlight():
    return svg(CELL, CELL, '<rect x="3" y="3" width="81" height="81" rx="10" fill="#fff8b0" fill-opacity="0.25" stroke="#fff27a" stroke-width="5"/>')


def meteor_shot():
    g = ('<radialGradient id="m"><stop offset="0" stop-color="#fff"/><stop offset="0.4" stop-color="#ffb040"/>'
         '<stop offset="1" stop-color="#ff4020" stop-opacity="0"/></radialGradient>')
    return svg(60, 60, '<circle cx="30" cy="30" r="29" fill="url(#m)"/>', g)


def pictures():
    """Every placeholder: relative path under assets/ -> SVG text."""
    out = {}
    jc = "Sugary_glen/jewels_common/"
    for i, g in enumerate(GEMS):
        out[f"{jc}jewel_{i}.svg"] = gem(g)
        out[f"{jc}jewel_{i}_1.svg"] = gem(g, stripes(vertical=False))
        out[f"{jc}jewel_{i}_2.svg"] = gem(g, stripes(vertical=True))
        out[f"{jc}jewel_{i}_3.svg"] = wrapped(g)
        out[f"{jc}monster_{i}.svg"] = monster(g)
        out[f"{jc}jewel_block_{i}.svg"] = coloured_block(g)
        out[f"{jc}jewel_counter_{i}.svg"] = time_bomb(g)
        out[f"{jc}basket_{i+1}.svg"] = basket(g)
        out[f"{jc}color_wipe_{i}.svg"] = spin_star(g[1])
        out[f"Sugary_glen/plist/metor_{i+1}.svg"] = beam(g)
    out[f"{jc}jewel_21_1.svg"] = gem(GREY, stripes(vertical=False))
    out[f"{jc}jewel_21_2.svg"] = gem(GREY, stripes(vertical=True))
    out[f"{jc}jewel_21_3.svg"] = wrapped(GREY)
    out[f"{jc}jewel_row_col.svg"] = gem(GREY, stripes(vertical=False) + stripes(vertical=True))
    out[f"{jc}jewel_bomb.svg"] = wrapped(GREY)
    out[f"{jc}jewel_colorwipe.svg"] = rainbow_ball()
    out[f"{jc}jewel_6.svg"] = big_piece(small=False)
    out[f"{jc}jewel_7.svg"] = big_piece(small=True)
    out[f"{jc}lollipop.svg"] = lollipop(double=False)
    out[f"{jc}lollipop_2.svg"] = lollipop(double=True)
    out[f"{jc}mask_monster.svg"] = burrow_monster()
    for k in range(4):
        out[f"{jc}cake_{k}.svg"] = cake(k)
    out[f"{jc}flower.svg"] = flower()
    out[f"{jc}jewel_block_s.svg"] = crate(dark=True)
    out[f"{jc}jewel_block.svg"] = crate()
    out[f"{jc}block_cover_0.svg"] = cover(1)
    out[f"{jc}block_cover_1.svg"] = cover(2)
    for k in range(3):
        out[f"{jc}jewel_rock_{k}.svg"] = rock(k)
        out[f"{jc}seed_{k}.svg"] = seed(k)
    out[f"{jc}jewel_choco_machine.svg"] = choco_machine()
    out[f"{jc}jewel_chocolate.svg"] = chocolate()
    out[f"{jc}jewel_vine_seed.svg"] = vine_seed()
    out[f"{jc}block_mask_ice.svg"] = ice()
    out[f"{jc}block_mask_lock.svg"] = lock()
    out[f"{jc}block_vine_lock_0.svg"] = vine_lock(watered=False)
    out[f"{jc}block_vine_lock_1.svg"] = vine_lock(watered=True)
    out[f"{jc}wihte.svg"] = flash()
    out[f"{jc}color_wipe_6_m.svg"] = spin_star(None, rainbow=True)
    out[f"{jc}bullet.svg"] = bullet()
    out[f"{jc}symbol.svg"] = exit_symbol()
    out[f"{jc}light.svg"] = hint_light("end")
    out[f"{jc}light2.svg"] = hint_light("straight")
    out[f"{jc}light4.svg"] = hint_light("corner")
    for k in range(1, 13):
        out[f"Sugary_glen/plist/chuansong_{2*k:02d}.svg"] = belt(k)
    out["Sugary_glen/levels/cell_bg.svg"] = cell_tile()
    # Around the board on the play screen: its backdrops, the booster cell highlight, the
    # small cover icon of a cover target and the boss meteor.
    for k in range(6):
        out[f"Sugary_glen/pic_game_bg/level_bg_{k}.svg"] = level_background(k)
    out["Sugary_glen/game/blocks_rect_light.svg"] = cell_highlight()
    out["Sugary_glen/game/block_cover_0_s.svg"] = cover(1).replace('width="87" height="87"', 'width="60" height="60"', 1)
    out["Sugary_glen/plist/metor_shot.svg"] = meteor_shot()
    # Tilesets of the level files' "jewels", "masks" and "covers" layers (hidden in the game).
    out["Sugary_glen/levels/jewel_tiles.svg"] = tile_sheet(
        [(str(i), GEMS[i - 1][1] if i <= 6 else "#d8d0e8") for i in range(1, 81)], 10)
    out["Sugary_glen/levels/mask_tiles.svg"] = tile_sheet(
        [(t, "#bfe9ff") for t in ("ice", "lock", "mole", "vine", "wet")], 5)
    out["Sugary_glen/levels/cover_tiles.svg"] = tile_sheet([("1", "#f3a6c8"), ("2", "#c8589a")], 2)
    obstacle_pictures(out)
    return out


# ---------------------------------------------------------------------------------------------
# Obstacles and belts: belt cells that show their direction around the piece standing on them,
# the open belt's entry and exit ends, and the burrowing monster's hit (dazed) state.
# ---------------------------------------------------------------------------------------------

BELT_DIRECTIONS = ("right", "up", "left", "down")  # belt picture k: direction (k - 1) % 4
BELT_ROTATION = {"right": 0, "down": 90, "left": 180, "up": 270}


def belt_cell(k):
    """Belt picture k (1 to 12, file chuansong_%02d with 2k): direction (k - 1) % 4 in the order
    right, up, left, down; (k - 1) // 4 is 0 for a plain stretch, 1 for an open belt's entry end
    (a green inlet on the side pieces come in from) and 2 for its exit end (a red outlet on the
    side they leave by). The chevrons run along the two side bands, so they stay visible beside
    the piece that stands on the belt."""
    direction = BELT_DIRECTIONS[(k - 1) % 4]
    style = (k - 1) // 4
    chevrons = "".join(
        f'<polyline points="{x},{y - 5} {x + 7},{y} {x},{y + 5}" fill="none" stroke="#ffd24a" stroke-width="3" '
        'stroke-linecap="round" stroke-linejoin="round"/>'
        for x in (12, 34, 56, 72) for y in (7, 80))
    ends = ""
    if style == 1:
        ends = '<rect x="0" y="0" width="7" height="87" fill="#3ac85a"/><polygon points="7,33 17,43.5 7,54" fill="#3ac85a"/>'
    elif style == 2:
        ends = '<rect x="80" y="0" width="7" height="87" fill="#e84a3a"/><polygon points="70,33 80,43.5 70,54" fill="#e84a3a"/>'
    body = (f'<g transform="rotate({BELT_ROTATION[direction]} 43.5 43.5)">'
            '<rect x="0" y="0" width="87" height="87" fill="#4a4e5a"/>'
            '<rect x="0" y="14" width="87" height="59" fill="#6a6e7a"/>'
            '<line x1="0" y1="14" x2="87" y2="14" stroke="#2a2c34" stroke-width="2"/>'
            '<line x1="0" y1="73" x2="87" y2="73" stroke="#2a2c34" stroke-width="2"/>'
            + chevrons + ends + '</g>')
    return svg(CELL, CELL, body)


def burrow_monster_hit():
    """The burrowing monster after its first hit: flattened into its mound, eyes crossed, stars."""
    stars = "".join(f'<polygon points="{polygon(star_points(7, 3, x, y))}" fill="#ffe04a" stroke="#a07a00" stroke-width="1"/>'
                    for x, y in ((24, 22), (43.5, 14), (63, 22)))
    eyes = "".join(f'<path d="M{x - 4} 50 L{x + 4} 58 M{x + 4} 50 L{x - 4} 58" stroke="#222" stroke-width="3"/>'
                   for x in (35, 52))
    body = ('<ellipse cx="43.5" cy="72" rx="40" ry="13" fill="#6a4a2a" stroke="#3a1a0a" stroke-width="3"/>'
            '<path d="M22 72 Q22 40 43.5 40 Q65 40 65 72" fill="#9a6a3a" stroke="#3a1a0a" stroke-width="3"/>'
            + eyes + '<path d="M36 66 Q43.5 62 51 66" fill="none" stroke="#222" stroke-width="2"/>' + stars)
    return svg(CELL, CELL, body)


def obstacle_pictures(out):
    """The obstacle and belt pictures, replacing earlier stand-ins of the same names."""
    jc = "Sugary_glen/jewels_common/"
    for k in range(1, 13):
        out[f"Sugary_glen/plist/chuansong_{2 * k:02d}.svg"] = belt_cell(k)
    out[f"{jc}mask_monster_hit.svg"] = burrow_monster_hit()
    # The belts layer's tileset for the level editor: the twelve belt pictures in a row.
    tiles = "".join(f'<g transform="translate({i * CELL} 0)">{belt_cell(i + 1)}</g>' for i in range(12))
    out["Sugary_glen/levels/belt_tiles.svg"] = svg(12 * CELL, CELL, tiles)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="assets folder to write into")
    args = parser.parse_args(argv)
    for rel, text in sorted(pictures().items()):
        path = os.path.join(args.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {len(pictures())} pictures under {os.path.normpath(args.out)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
