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
import re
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


def icing_lattice(lo, hi, step):
    # Diagonal lines both ways across the square lo..hi, cut at its edges (no clipping needed).
    lines = []
    for c in range(lo * 2 + step, hi * 2, step):  # x + y = c
        x0, x1 = max(lo, c - hi), min(hi, c - lo)
        lines.append(f"M{x0} {c - x0} L{x1} {c - x1}")
    for c in range(lo - hi + step, hi - lo, step):  # x - y = c
        y0, y1 = max(lo, lo - c), min(hi, hi - c)
        lines.append(f"M{y0 + c} {y0} L{y1 + c} {y1}")
    return " ".join(lines)


def cover(layers):
    # An icing tile: a sugar lattice on its glaze reads as a cover even with no piece on it.
    fill = "#f3a6c8" if layers == 1 else "#c8589a"
    body = (f'<rect x="2" y="2" width="83" height="83" rx="9" fill="{fill}" stroke="#8a2a5a" stroke-width="3"/>'
            f'<path d="{icing_lattice(9, 78, 23)}" stroke="#ffffff" stroke-width="3" opacity="0.7" fill="none"/>'
            '<rect x="8" y="6" width="71" height="14" rx="7" fill="#ffffff" opacity="0.35"/>')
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


# Belt picture k (1 to 12, file chuansong_%02d with 2k): it points down, left, up or right for
# (k - 1) % 4 = 0, 1, 2, 3 (the quarter turns levelgen counts on), and (k - 1) // 4 is 0 for a
# plain stretch, 1 for an open belt's entry end (a green inlet on the side pieces come in from)
# and 2 for its exit end (a red outlet on the side they leave by).
BELT_TURN = (90, 180, 270, 0)  # clockwise degrees from a belt that runs to the right


def belt(k):
    """One belt cell. The chevrons run along the two side bands, so they stay visible beside the
    piece that stands on the belt."""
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
    body = (f'<g transform="rotate({BELT_TURN[(k - 1) % 4]} 43.5 43.5)">'
            '<rect x="0" y="0" width="87" height="87" fill="#4a4e5a"/>'
            '<rect x="0" y="14" width="87" height="59" fill="#6a6e7a"/>'
            '<line x1="0" y1="14" x2="87" y2="14" stroke="#2a2c34" stroke-width="2"/>'
            '<line x1="0" y1="73" x2="87" y2="73" stroke="#2a2c34" stroke-width="2"/>'
            + chevrons + ends + '</g>')
    return svg(CELL, CELL, body)


def cell_tile():
    """A playable cell: a dark, see-through square, so the board reads on any backdrop (and on
    the plain background of a level picture drawn outside the game)."""
    return svg(CELL, CELL, '<rect x="1" y="1" width="85" height="85" rx="6" fill="#2a1840" fill-opacity="0.55" stroke="#ffffff" stroke-opacity="0.45" stroke-width="2"/>')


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
    out[f"{jc}mask_monster_hit.svg"] = burrow_monster_hit()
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
    out.update(level_tilesets(out))
    out.update(play_screen_pictures())
    out.update(shell_pictures())
    out.update(reward_pictures())
    out.update(booster_and_boss_pictures())
    return out


# ---------------------------------------------------------------------------------------------
# [SECTION] Play screen: the top display, target flags, the intro panel and the dialogs of a
# won or lost level. Text is never drawn into these pictures (the SVG loader shows no text):
# the layouts and the screen put their captions on top as labels.

def star_mark(earned):
    fill, edge = ("#ffd23a", "#b07800") if earned else ("#5a4a78", "#2a1f40")
    glow = '<circle cx="24" cy="24" r="22" fill="#fff3a0" opacity="0.35"/>' if earned else ""
    return svg(48, 48, glow + f'<polygon points="{polygon(star_points(21, 9, 24, 25))}" fill="{fill}" '
               f'stroke="{edge}" stroke-width="3" stroke-linejoin="round"/>')


def info_plate():
    """The plate across the top of the play screen. Its middle hangs down round the score ring
    (up_bar3, centred 17 below the top edge) on which the three star marks sit; the level
    number sits right of a flag on the left, the moves left of two swap arrows on the right."""
    g = ('<linearGradient id="p" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff8fc8"/>'
         '<stop offset="1" stop-color="#c2408a"/></linearGradient>')
    body = ('<path d="M0 0 H512 V62 Q512 76 498 76 H340 A86 86 0 0 1 172 76 H14 Q0 76 0 62 Z" '
            'fill="url(#p)" stroke="#7a1f56" stroke-width="3"/>'
            # the ring's track, behind the sweep of up_bar3
            '<circle cx="256" cy="17" r="70" fill="none" stroke="#5a1f4a" stroke-opacity="0.6" stroke-width="14"/>'
            '<circle cx="256" cy="17" r="55" fill="#5a1f4a" opacity="0.45"/>'
            '<rect x="14" y="8" width="166" height="40" rx="14" fill="#5a1f4a" opacity="0.55"/>'
            '<rect x="332" y="8" width="166" height="40" rx="14" fill="#5a1f4a" opacity="0.55"/>'
            # level: a little pennant on a pole
            '<line x1="40" y1="14" x2="40" y2="44" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
            '<path d="M42 15 L74 23 L42 32 Z" fill="#ffd23a" stroke="#ffffff" stroke-width="2" stroke-linejoin="round"/>'
            # moves: two arrows swapping places
            '<circle cx="470" cy="28" r="17" fill="#3a8fe8" stroke="#ffffff" stroke-width="2.5"/>'
            '<path d="M460 24 H478 L473 19 M480 32 H462 L467 37" fill="none" stroke="#ffffff" stroke-width="3.5" '
            'stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(512, 104, body, g)


def score_meter():
    """The ring that fills towards the third star, swept from the top anticlockwise: only its
    lower half shows below the top edge, filling left, bottom, right past the star marks."""
    g = ('<linearGradient id="m" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#7af07a"/>'
         '<stop offset="0.5" stop-color="#ffe04a"/><stop offset="1" stop-color="#ff7a3a"/></linearGradient>')
    return svg(152, 152, '<circle cx="76" cy="76" r="70" fill="none" stroke="url(#m)" stroke-width="12"/>', g)


def target_bar():
    g = ('<linearGradient id="t" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.85"/>'
         '<stop offset="1" stop-color="#ffd8ee" stop-opacity="0.85"/></linearGradient>')
    # The plate fills the upper 102 of 140: the picture is centred below the target icons and
    # their counts, so the plate is drawn high to hold both, with a clear strip at the bottom.
    return svg(470, 140, '<rect x="3" y="3" width="464" height="96" rx="30" fill="url(#t)" stroke="#c2408a" stroke-width="4"/>', g)


def curtain():
    scallops = "".join(f'<circle cx="{16 + 32 * i}" cy="40" r="17" fill="#e85aa8"/>' for i in range(16))
    return svg(512, 60, '<rect width="512" height="42" fill="#e85aa8"/>' + scallops
               + '<rect y="0" width="512" height="8" fill="#ffd23a"/>')


def banner(fill, edge, w=230, h=64):
    return svg(w, h, f'<path d="M10 4 H{w-10} L{w-24} {h/2} L{w-10} {h-4} H10 L24 {h/2} Z" fill="{fill}" '
               f'stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>')


def flag(done):
    if done:
        mark = '<polyline points="11,24 19,32 33,14" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
        return svg(44, 44, '<circle cx="22" cy="22" r="20" fill="#2fb84a" stroke="#ffffff" stroke-width="3"/>' + mark)
    mark = '<path d="M14 14 L30 30 M30 14 L14 30" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'
    return svg(44, 44, '<circle cx="22" cy="22" r="20" fill="#e2303a" stroke="#ffffff" stroke-width="3"/>' + mark)


def dialog_panel(w, h, top, bottom, edge, band=(0.27, 0.34)):
    """A rounded panel with a light band (from `band[0]` of the height down, `band[1]` of it tall)
    that holds the panel's text or icons."""
    g = (f'<linearGradient id="d" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
         f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    body = (f'<rect x="4" y="4" width="{w-8}" height="{h-8}" rx="34" fill="url(#d)" stroke="{edge}" stroke-width="6"/>'
            f'<rect x="22" y="{h*band[0]:.0f}" width="{w-44}" height="{h*band[1]:.0f}" rx="22" fill="#ffffff" opacity="0.55"/>')
    return svg(w, h, body, g)


def button(top, bottom, edge, w=200, h=74):
    g = (f'<linearGradient id="b" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
         f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    return svg(w, h, f'<rect x="3" y="3" width="{w-6}" height="{h-6}" rx="{h/2-4:.0f}" fill="url(#b)" stroke="{edge}" stroke-width="4"/>'
               f'<rect x="18" y="9" width="{w-36}" height="{h*0.28:.0f}" rx="8" fill="#ffffff" opacity="0.35"/>', g)


def round_button(fill, mark):
    return svg(64, 64, f'<circle cx="32" cy="32" r="28" fill="{fill}" stroke="#ffffff" stroke-width="4"/>' + mark)


def coin_icon():
    return svg(40, 40, '<circle cx="20" cy="20" r="17" fill="#ffd23a" stroke="#b07800" stroke-width="3"/>'
               '<circle cx="20" cy="20" r="10" fill="none" stroke="#fff3a0" stroke-width="3"/>')


def moves_icon():
    """A continue for moves: two swapping arrows."""
    return svg(48, 48, '<circle cx="24" cy="24" r="22" fill="#3a8fe8" stroke="#ffffff" stroke-width="3"/>'
               '<path d="M12 19 H32 L26 13 M36 29 H16 L22 35" fill="none" stroke="#ffffff" stroke-width="4" '
               'stroke-linecap="round" stroke-linejoin="round"/>')


def burst(fill):
    pts = []
    for i in range(24):
        r = 150 if i % 2 == 0 else 112
        a = math.radians(15 * i)
        pts.append((160 + r * math.cos(a), 110 + 0.68 * r * math.sin(a)))
    return svg(320, 220, f'<polygon points="{polygon(pts)}" fill="{fill}" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>')


def bullseye(cx, cy):
    return (f'<circle cx="{cx}" cy="{cy}" r="21" fill="#ffffff" stroke="#7a1f56" stroke-width="2"/>'
            f'<circle cx="{cx}" cy="{cy}" r="14" fill="#e2303a"/><circle cx="{cx}" cy="{cy}" r="8" fill="#ffffff"/>'
            f'<circle cx="{cx}" cy="{cy}" r="3.5" fill="#e2303a"/>')


def mascot(mood):
    """The glen's mascot, a round candy girl: standing, cheering (arms up) or sad."""
    arms = {"stand": '<path d="M42 120 Q22 132 26 150 M118 120 Q138 132 134 150"',
            "cheer": '<path d="M44 112 Q24 84 30 62 M116 112 Q136 84 130 62"',
            "sad": '<path d="M44 122 Q34 144 40 160 M116 122 Q126 144 120 160"'}[mood]
    mouth = {"stand": '<path d="M66 86 Q80 98 94 86"', "cheer": '<path d="M64 84 Q80 106 96 84 Z" fill="#a0203a"',
             "sad": '<path d="M66 94 Q80 82 94 94"'}[mood]
    body = ('<ellipse cx="80" cy="190" rx="46" ry="8" fill="#000000" opacity="0.18"/>'
            '<path d="M50 116 Q80 104 110 116 L126 182 Q80 196 34 182 Z" fill="#ff5aa8" stroke="#9a1f5a" stroke-width="4"/>'
            + arms + ' fill="none" stroke="#ffd8b8" stroke-width="11" stroke-linecap="round"/>'
            '<circle cx="80" cy="72" r="42" fill="#ffe0c8" stroke="#b0704a" stroke-width="4"/>'
            '<path d="M38 64 Q44 24 80 26 Q116 24 122 64 Q100 46 80 50 Q60 46 38 64 Z" fill="#8a4a2a"/>'
            '<circle cx="122" cy="36" r="12" fill="#ff5aa8" stroke="#9a1f5a" stroke-width="3"/>'
            '<circle cx="64" cy="70" r="5" fill="#3a2030"/><circle cx="96" cy="70" r="5" fill="#3a2030"/>'
            '<circle cx="56" cy="84" r="6" fill="#ff8fb0" opacity="0.7"/><circle cx="104" cy="84" r="6" fill="#ff8fb0" opacity="0.7"/>'
            + mouth + (' stroke="#a0203a" stroke-width="4" stroke-linecap="round"/>' if mood != "cheer" else ' stroke="#a0203a" stroke-width="3"/>'))
    if mood == "sad":
        body += '<path d="M100 76 Q104 88 100 92 Q96 88 100 76 Z" fill="#6ab8ff"/>'
    return svg(160, 200, body)


def piggy_bank():
    """The piggy bank of bonus time, with its coin slot on top."""
    body = ('<ellipse cx="90" cy="150" rx="62" ry="7" fill="#000000" opacity="0.18"/>'
            '<rect x="44" y="118" width="20" height="30" rx="7" fill="#f07aa8" stroke="#9a2a5a" stroke-width="3"/>'
            '<rect x="116" y="118" width="20" height="30" rx="7" fill="#f07aa8" stroke="#9a2a5a" stroke-width="3"/>'
            '<ellipse cx="90" cy="92" rx="70" ry="50" fill="#ff9cc4" stroke="#9a2a5a" stroke-width="4"/>'
            '<path d="M52 52 L46 26 L72 44 Z" fill="#ff9cc4" stroke="#9a2a5a" stroke-width="3" stroke-linejoin="round"/>'
            '<ellipse cx="150" cy="96" rx="18" ry="14" fill="#ffb8d4" stroke="#9a2a5a" stroke-width="3"/>'
            '<circle cx="145" cy="96" r="3.5" fill="#9a2a5a"/><circle cx="156" cy="96" r="3.5" fill="#9a2a5a"/>'
            '<circle cx="120" cy="76" r="6" fill="#3a2030"/>'
            '<rect x="70" y="44" width="40" height="9" rx="4" fill="#9a2a5a"/>'
            '<circle cx="90" cy="30" r="14" fill="#ffd23a" stroke="#b07800" stroke-width="3"/>'
            '<path d="M20 86 Q8 80 14 70" fill="none" stroke="#9a2a5a" stroke-width="4" stroke-linecap="round"/>')
    return svg(180, 160, body)


def bottle():
    """The reshuffle bottle the pieces are poured into and shaken in."""
    g = ('<linearGradient id="gl" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#bfe8ff" stop-opacity="0.9"/>'
         '<stop offset="0.5" stop-color="#ffffff" stop-opacity="0.6"/><stop offset="1" stop-color="#8ac8f0" stop-opacity="0.9"/></linearGradient>')
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="9" fill="{c}"/>' for x, y, c in
                   ((58, 160, "#e22e3a"), (82, 170, "#f6d624"), (106, 158, "#2c76e8"), (70, 140, "#3ab448"),
                    (96, 138, "#9c40ce"), (84, 118, "#f78c1a")))
    body = ('<rect x="60" y="8" width="40" height="22" rx="6" fill="#c07a3a" stroke="#6a3a10" stroke-width="3"/>'
            '<path d="M64 30 V66 Q26 84 26 130 V170 Q26 192 50 192 H110 Q134 192 134 170 V130 Q134 84 96 66 V30 Z" '
            'fill="url(#gl)" stroke="#2a6ab8" stroke-width="5" stroke-linejoin="round"/>' + dots
            + '<path d="M44 110 Q40 140 44 172" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.8"/>')
    return svg(160, 200, body, g)


def play_screen_pictures():
    out = {}
    gm = "Sugary_glen/game/"
    out[f"{gm}xin.svg"] = star_mark(True)
    out[f"{gm}xin2.svg"] = star_mark(False)
    out[f"{gm}info.svg"] = info_plate()
    out[f"{gm}up_bar3.svg"] = score_meter()
    out[f"{gm}up_bar1.svg"] = target_bar()
    out[f"{gm}curtain.svg"] = curtain()
    out[f"{gm}5step.svg"] = banner("#ff7a3a", "#9a3a00", 250, 60)
    out[f"{gm}flag_yes.svg"] = flag(True)
    out[f"{gm}flag_no.svg"] = flag(False)
    out[f"{gm}mascot.svg"] = mascot("stand")
    out[f"{gm}mascot_cheer.svg"] = mascot("cheer")
    out[f"{gm}mascot_sad.svg"] = mascot("sad")
    out[f"{gm}piggy_bank.svg"] = piggy_bank()
    out[f"{gm}bottle.svg"] = bottle()
    # The target intro's icons and the tutorial's text box sit 45 below the panel's centre,
    # under its title: the band holds them there.
    out[f"{gm}game_target.svg"] = dialog_panel(440, 300, "#fff0f8", "#ffc8e4", "#c2408a", band=(0.42, 0.41))
    out[f"{gm}title_target.svg"] = banner("#e85aa8", "#7a1f56", 240, 60).replace("</svg>", bullseye(120, 30) + "\n</svg>")
    out[f"{gm}button_close_small.svg"] = round_button("#e2303a", '<path d="M22 22 L42 42 M42 22 L22 42" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>')
    dl = "Sugary_glen/pic_dialog/"
    out[f"{dl}fail_bg.svg"] = dialog_panel(450, 500, "#fff4e8", "#ffd0a8", "#b8581f")
    out[f"{dl}lose_bg.svg"] = dialog_panel(450, 440, "#f0eaff", "#cbb8f0", "#5a3a9a")
    out[f"{dl}win_bg.svg"] = dialog_panel(450, 470, "#fffbe0", "#ffe08a", "#b07800")
    out[f"{dl}title_fail.svg"] = banner("#e2303a", "#7a1018", 340, 74)
    out[f"{dl}title_lose.svg"] = banner("#7a4fb8", "#3a1f6a", 340, 74)
    out[f"{dl}title_win.svg"] = banner("#2fb84a", "#0f5a1f", 340, 74)
    out[f"{dl}button_green.svg"] = button("#6ae06a", "#219a3a", "#0f5a1f", 240, 80)
    out[f"{dl}button_orange.svg"] = button("#ffb85a", "#e0701a", "#8a3a00", 190, 70)
    out[f"{dl}button_grey.svg"] = button("#d8d8e8", "#9a9ab0", "#55556a", 190, 70)
    out[f"{dl}coin.svg"] = coin_icon()
    out[f"{dl}icon_moves.svg"] = moves_icon()
    out[f"{dl}icon_monster.svg"] = monster(GEMS[3]).replace('width="87" height="87"', 'width="48" height="48"', 1)
    out[f"{dl}icon_bomb.svg"] = time_bomb(GEMS[0]).replace('width="87" height="87"', 'width="48" height="48"', 1)
    out[f"{dl}burst_pink.svg"] = burst("#ff5aa8")
    out[f"{dl}burst_gold.svg"] = burst("#ffb21a")
    out[f"{dl}burst_blue.svg"] = burst("#3a8fe8")
    return out




# =====================================================================================
# [SECTION] Shell screens: the loading screen, the level map and its bars, and the panels,
# buttons and badges of the dialogs (intro, level complete, home, return overlay).
# The map pages paint the road that tools/make_level_map.py places the level buttons on.
# =====================================================================================

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_level_map import road_x, PAGE  # noqa: E402

# Captions are drawn by the game's labels, never inside pictures: the SVG loader draws no text.


def star_shape(cx, cy, r_out, r_in, fill, edge, width=2):
    return (f'<polygon points="{polygon(star_points(r_out, r_in, cx, cy))}" fill="{fill}" stroke="{edge}" '
            f'stroke-width="{width}" stroke-linejoin="round"/>')


MAP_THEMES = [  # page i mod 5: (name, top colour, bottom colour, bush colour)
    ("meadow", "#9fe07a", "#5fbf4f", "#3f9a3a"),
    ("orchard", "#f6c7e0", "#e88fbf", "#c0568f"),
    ("forest", "#8fd6a8", "#3f9f6f", "#2a7550"),
    ("lake", "#a8dcf6", "#5fb0e0", "#3a80b8"),
    ("castle", "#e0c8f6", "#a88fe0", "#7a5fc0"),
]


def map_page(k):
    name, top, bottom, bush = MAP_THEMES[k]
    w, h = 512, int(PAGE)
    pts = [(road_x(y), h - y) for y in range(0, h + 1, 8)]
    road = " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)
    defs = (f'<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    body = [f'<rect width="{w}" height="{h}" fill="url(#g)"/>']
    # Bushes and sweets dotted away from the road, at fixed places so pages look calm.
    spots = [(40, 120), (470, 210), (60, 380), (455, 470), (35, 640), (480, 700), (70, 860), (440, 880),
             (150, 60), (360, 330), (180, 560), (330, 780)]
    for i, (x, y) in enumerate(spots):
        if abs(x - road_x(h - y)) < 90:
            continue
        r = 18 + (i * 7) % 14
        body.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{bush}" opacity="0.85"/>')
        body.append(f'<circle cx="{x - r * 0.35:.1f}" cy="{y - r * 0.35:.1f}" r="{r * 0.35:.1f}" fill="#ffffff" opacity="0.25"/>')
    body.append(f'<polyline points="{road}" fill="none" stroke="#8a5a2b" stroke-width="64" stroke-linecap="round" '
                f'stroke-linejoin="round" opacity="0.55"/>')
    body.append(f'<polyline points="{road}" fill="none" stroke="#fff1d0" stroke-width="52" stroke-linecap="round" '
                f'stroke-linejoin="round"/>')
    body.append(f'<polyline points="{road}" fill="none" stroke="#f2c98a" stroke-width="6" stroke-dasharray="14 18"/>')
    return svg(w, h, "\n".join(body), defs)


def map_start():
    body = ('<path d="M0 120 Q128 60 256 100 T512 90 V200 H0 Z" fill="#4f9a3f"/>'
            '<path d="M0 150 Q140 110 270 140 T512 130 V200 H0 Z" fill="#3f8a32"/>'
            + star_shape(60, 160, 16, 7, "#ffd23a", "#b07a00") + star_shape(460, 150, 14, 6, "#ffd23a", "#b07a00"))
    return svg(512, 200, body)


def map_top():
    body = ('<rect width="512" height="300" fill="#cfe8ff" opacity="0.0"/>'
            '<path d="M0 0 H512 V170 Q430 230 350 180 Q280 240 200 185 Q120 235 40 190 Q15 180 0 195 Z" '
            'fill="#ffffff" opacity="0.92"/>'
            + star_shape(256, 110, 30, 13, "#ffd23a", "#b07a00"))
    return svg(512, 300, body)


def level_button(fill, edge, boss, locked):
    size = 96 if boss else 80
    c = size / 2
    defs = gloss("b", fill)
    body = [f'<circle cx="{c}" cy="{c + 3}" r="{c - 4}" fill="#000000" opacity="0.25"/>',
            f'<circle cx="{c}" cy="{c}" r="{c - 5}" fill="url(#b)" stroke="{edge}" stroke-width="4"/>']
    if boss:
        body.append(f'<path d="M{c - 22} {size - 22} L{c - 26} {c - 4} L{c - 12} {c + 6} L{c} {c - 10} '
                    f'L{c + 12} {c + 6} L{c + 26} {c - 4} L{c + 22} {size - 22} Z" fill="#ffd84a" '
                    f'stroke="#a0701a" stroke-width="2" opacity="0.55"/>')
    if locked:
        body.append(f'<rect x="{c - 11}" y="{size - 30}" width="22" height="17" rx="3" fill="#6a6a78"/>'
                    f'<path d="M{c - 7} {size - 30} v-6 a7 7 0 0 1 14 0 v6" fill="none" stroke="#6a6a78" stroke-width="4"/>')
    return svg(size, size, "\n".join(body), defs)


def small_star(filled):
    fill, edge = ("#ffd23a", "#b07a00") if filled else ("#d8d8e0", "#8a8a9a")
    return svg(30, 30, star_shape(15, 16, 14, 6.5, fill, edge))


def windmill():
    blades = "".join(f'<path d="M45 45 L{45 + 40 * math.cos(math.radians(a)):.1f} {45 + 40 * math.sin(math.radians(a)):.1f} '
                     f'L{45 + 36 * math.cos(math.radians(a + 22)):.1f} {45 + 36 * math.sin(math.radians(a + 22)):.1f} Z" '
                     f'fill="#ffffff" stroke="#c0568f" stroke-width="2"/>' for a in (0, 90, 180, 270))
    return svg(90, 90, blades + '<circle cx="45" cy="45" r="7" fill="#c0568f"/>')


def castle():
    body = ('<rect x="20" y="50" width="80" height="64" fill="#f6d0e8" stroke="#a0507a" stroke-width="3"/>'
            '<rect x="8" y="30" width="26" height="84" fill="#f0b8da" stroke="#a0507a" stroke-width="3"/>'
            '<rect x="86" y="30" width="26" height="84" fill="#f0b8da" stroke="#a0507a" stroke-width="3"/>'
            '<path d="M4 32 L21 6 L38 32 Z M82 32 L99 6 L116 32 Z M40 52 L60 20 L80 52 Z" fill="#9c40ce"/>'
            '<path d="M50 114 v-26 a10 10 0 0 1 20 0 v26 Z" fill="#7a3a5a"/>')
    return svg(120, 120, body)


def cloud():
    return svg(140, 70, '<path d="M20 60 a18 18 0 0 1 6 -34 a26 26 0 0 1 46 -12 a22 22 0 0 1 40 12 '
                        'a16 16 0 0 1 8 34 Z" fill="#ffffff" opacity="0.9"/>')


def panel(w, h, fill="#fff4fa", edge="#d46aa0", radius=28):
    return svg(w, h, f'<rect x="4" y="8" width="{w - 8}" height="{h - 10}" rx="{radius}" fill="#000000" opacity="0.25"/>'
                     f'<rect x="4" y="4" width="{w - 8}" height="{h - 10}" rx="{radius}" fill="{fill}" '
                     f'stroke="{edge}" stroke-width="6"/>'
                     f'<rect x="18" y="18" width="{w - 36}" height="{h * 0.18:.0f}" rx="{radius * 0.6:.0f}" '
                     f'fill="#ffffff" opacity="0.55"/>')


def pill_button(w, h, fill, edge):
    defs = (f'<linearGradient id="p" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" '
            f'stop-opacity="0.55"/><stop offset="0.45" stop-color="{fill}"/><stop offset="1" stop-color="{fill}"/>'
            f'</linearGradient>')
    body = (f'<rect x="3" y="6" width="{w - 6}" height="{h - 8}" rx="{h / 2 - 4:.0f}" fill="{edge}"/>'
            f'<rect x="3" y="3" width="{w - 6}" height="{h - 9}" rx="{h / 2 - 4:.0f}" fill="url(#p)" '
            f'stroke="{edge}" stroke-width="3"/>')
    return svg(w, h, body, defs)


def round_icon(size, fill, edge, glyph):
    c = size / 2
    return svg(size, size, f'<circle cx="{c}" cy="{c + 2}" r="{c - 3}" fill="{edge}"/>'
                           f'<circle cx="{c}" cy="{c}" r="{c - 4}" fill="{fill}" stroke="{edge}" stroke-width="3"/>'
                           + glyph)


def heart_path(cx, cy, s, fill, edge):
    return (f'<path d="M{cx} {cy + 14 * s} C{cx - 20 * s} {cy} {cx - 14 * s} {cy - 16 * s} {cx} {cy - 7 * s} '
            f'C{cx + 14 * s} {cy - 16 * s} {cx + 20 * s} {cy} {cx} {cy + 14 * s} Z" fill="{fill}" stroke="{edge}" '
            f'stroke-width="2"/>')


def coin(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#ffcf2e" stroke="#b07a00" stroke-width="3"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.6:.1f}" fill="none" stroke="#e0a000" stroke-width="2"/>')


def top_bar():
    body = ('<rect x="0" y="0" width="512" height="90" fill="#7a3a8a" opacity="0.92"/>'
            '<rect x="0" y="84" width="512" height="6" fill="#4a1a5a"/>'
            '<rect x="14" y="28" width="228" height="44" rx="22" fill="#4a1a5a"/>'
            '<rect x="270" y="28" width="196" height="44" rx="22" fill="#4a1a5a"/>'
            + heart_path(36, 50, 1.5, "#ff4a6a", "#8c1018") + coin(292, 50, 17))
    return svg(512, 90, body)


def plus_button():
    return round_icon(44, "#5fd45a", "#2a7a26", '<path d="M22 11 V33 M11 22 H33" stroke="#ffffff" stroke-width="6" '
                                                'stroke-linecap="round"/>')


def bottom_bar():
    return svg(512, 160, '<rect x="0" y="0" width="512" height="160" rx="26" fill="#7a3a8a" opacity="0.94"/>'
                         '<rect x="0" y="0" width="512" height="8" rx="4" fill="#b070c0"/>')


def bar_icon(fill, edge, glyph, caption):
    return round_icon(90, fill, edge, glyph)


def bar_icons():
    home = '<path d="M45 18 L22 40 H30 V60 H60 V40 H68 Z" fill="#ffffff"/>'
    quest = '<rect x="28" y="18" width="34" height="44" rx="5" fill="#ffffff"/><path d="M34 30 H56 M34 40 H56 M34 50 H48" stroke="#2c76e8" stroke-width="4"/>'
    sign = '<rect x="24" y="22" width="42" height="38" rx="6" fill="#ffffff"/><rect x="24" y="22" width="42" height="11" fill="#e22e3a"/><path d="M36 46 l6 6 l12 -14" fill="none" stroke="#3ab448" stroke-width="5"/>'
    wheel = ''.join(f'<path d="M45 40 L{45 + 22 * math.cos(math.radians(a)):.1f} {40 + 22 * math.sin(math.radians(a)):.1f} '
                    f'A22 22 0 0 1 {45 + 22 * math.cos(math.radians(a + 60)):.1f} {40 + 22 * math.sin(math.radians(a + 60)):.1f} Z" '
                    f'fill="{c}"/>' for a, c in zip(range(0, 360, 60), ["#e22e3a", "#f6d624", "#3ab448", "#2c76e8", "#9c40ce", "#f78c1a"]))
    shop = '<path d="M26 30 H64 L60 60 H30 Z" fill="#ffffff"/><path d="M34 30 a11 11 0 0 1 22 0" fill="none" stroke="#ffffff" stroke-width="4"/>'
    return {
        "map_buttom1": bar_icon("#f78c1a", "#9a4e00", home, "Home"),
        "map_buttom8": bar_icon("#2c76e8", "#0f3a85", quest, "Quests"),
        "map_buttom5": bar_icon("#e22e3a", "#8c1018", sign, "Daily"),
        "map_buttom4": bar_icon("#9c40ce", "#561c78", wheel, "Spin"),
        "map_buttom3": bar_icon("#3ab448", "#16651f", shop, "Shop"),
    }


def backpack_parts():
    bag = '<rect x="22" y="24" width="36" height="40" rx="9" fill="#c87a3a" stroke="#7a4a1a" stroke-width="3"/><path d="M30 24 a10 10 0 0 1 20 0" fill="none" stroke="#7a4a1a" stroke-width="4"/>'
    return {
        "map_buttom9": svg(70, 90, '<rect x="4" y="4" width="80" height="82" rx="18" fill="#7a3a8a" stroke="#4a1a5a" stroke-width="4"/>'
                                   + bag.replace('x="22"', 'x="18"')),
        "map_bp_bg": panel(151, 242, "#f3e0f8", "#7a3a8a", 20),
        "map_buttom12": svg(40, 60, '<path d="M10 8 L32 30 L10 52" fill="none" stroke="#7a3a8a" stroke-width="8" stroke-linecap="round"/>'),
        "map_buttom7": round_icon(80, "#f6d624", "#9a7f00", bag),
        "map_buttom17": round_icon(80, "#ffcf2e", "#b07a00", star_shape(40, 36, 24, 11, "#ffffff", "#b07a00")),
        "map_buttom16": round_icon(80, "#ff7ab0", "#a0306a",
                                   '<rect x="22" y="34" width="36" height="28" fill="#ffffff"/><rect x="18" y="26" width="44" height="10" fill="#ffffff"/>'
                                   '<path d="M40 26 V62" stroke="#e22e3a" stroke-width="6"/>'),
        # The star count's backing: it keeps the count readable where the road's buttons pass.
        "map_star_plate": svg(80, 32, '<rect x="2" y="2" width="76" height="28" rx="14" fill="#5a2a6a" stroke="#ffffff" stroke-width="3"/>'),
        "nolimit": svg(40, 40, heart_path(20, 20, 1.2, "#ff4a6a", "#8c1018")
                       + '<path d="M12 20 c0 -6 8 -6 8 0 c0 6 8 6 8 0 c0 -6 -8 -6 -8 0 c0 6 -8 6 -8 0" fill="none" stroke="#ffffff" stroke-width="2.5"/>'),
    }


def logo():
    return svg(400, 260, '<rect x="10" y="10" width="380" height="240" rx="40" fill="#ff7ab0" stroke="#ffffff" stroke-width="8"/>'
                         + heart_path(70, 60, 1.6, "#ff4a6a", "#ffffff") + star_shape(330, 200, 26, 12, "#ffd23a", "#ffffff")
                         + "".join(f'<circle cx="{x}" cy="130" r="34" fill="{c}" stroke="#ffffff" stroke-width="4"/>'
                                   for x, c in ((110, "#e22e3a"), (200, "#f6d624"), (290, "#2c76e8")))
                         + '<path d="M60 205 Q200 240 340 205" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>')


def loading_frame():
    return svg(400, 44, '<rect x="2" y="2" width="396" height="40" rx="20" fill="#4a1a5a" stroke="#ffffff" stroke-width="4"/>')


def loading_fill():
    return svg(388, 32, '<rect x="0" y="0" width="388" height="32" rx="16" fill="#ffcf2e"/>'
                        '<rect x="8" y="4" width="372" height="8" rx="4" fill="#ffffff" opacity="0.6"/>')


def big_star(kind):
    if kind == "empty":
        return svg(80, 80, star_shape(40, 42, 36, 16, "#7a5a8a", "#4a2a5a", 4))
    if kind == "filled":
        return svg(80, 80, star_shape(40, 42, 36, 16, "#ffd23a", "#b07a00", 4))
    return svg(80, 80, star_shape(40, 42, 38, 17, "none", "#fff6a0", 5))


def star_burst_sheet():
    cells = []
    for i in range(10):
        x, y = (i % 5) * 80 + 40, (i // 5) * 80 + 40
        r = 10 + i * 3
        for a in range(0, 360, 45):
            rad = math.radians(a + i * 9)
            cells.append(f'<circle cx="{x + r * math.cos(rad):.1f}" cy="{y + r * math.sin(rad):.1f}" r="{max(1, 6 - i * 0.5):.1f}" '
                         f'fill="#fff6a0" opacity="{1 - i * 0.08:.2f}"/>')
    return svg(400, 160, "".join(cells))


def dialog_pictures():
    tool_icons = {
        1: '<circle cx="48" cy="52" r="24" fill="#2a2a2a"/><path d="M62 30 l10 -10" stroke="#f78c1a" stroke-width="6"/>',
        2: '<path d="M20 60 L48 22 L76 60 Z" fill="#2c76e8"/><path d="M48 22 V60" stroke="#ffffff" stroke-width="5"/>',
        3: star_shape(48, 48, 30, 13, "#3ab448", "#16651f", 3),
    }
    out = {
        "panel": panel(460, 560),
        "panel_win": panel(460, 600),
        "panel_home": panel(440, 520, "#fff6d8", "#e0a000"),
        "button_green": pill_button(240, 84, "#3ab448", "#16651f"),
        "button_blue": pill_button(130, 70, "#2c76e8", "#0f3a85"),
        # The pause dialog's long video button keeps round ends at its own width.
        "button_blue_wide": pill_button(320, 74, "#2c76e8", "#0f3a85"),
        "button_orange": pill_button(130, 70, "#f78c1a", "#9a4e00"),
        "button_grey": pill_button(240, 84, "#9a9aa8", "#5a5a68"),
        "button_close": round_icon(64, "#e22e3a", "#8c1018",
                                   '<path d="M21 21 L43 43 M43 21 L21 43" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>'),
        "star_empty": big_star("empty"),
        "star_filled": big_star("filled"),
        "star_line": big_star("line"),
        "slot": svg(96, 96, '<rect x="4" y="4" width="88" height="88" rx="20" fill="#f3d0e6" stroke="#c0568f" stroke-width="4"/>'),
        "slot_lock": svg(96, 96, '<rect x="4" y="4" width="88" height="88" rx="20" fill="#cfcfd8" stroke="#8a8a9a" stroke-width="4"/>'
                                 '<rect x="32" y="46" width="32" height="26" rx="4" fill="#6a6a78"/>'
                                 '<path d="M38 46 v-8 a10 10 0 0 1 20 0 v8" fill="none" stroke="#6a6a78" stroke-width="6"/>'),
        "check": round_icon(40, "#3ab448", "#16651f",
                            '<path d="M11 20 l7 7 l12 -14" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'),
        "add": round_icon(40, "#f78c1a", "#9a4e00",
                          '<path d="M20 11 V29 M11 20 H29" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'),
        "count_bg": svg(36, 28, '<rect x="1" y="1" width="34" height="26" rx="13" fill="#e22e3a" stroke="#ffffff" stroke-width="2"/>'),
        "target_strip": svg(400, 96, '<rect x="2" y="2" width="396" height="92" rx="30" fill="#7a3a8a" opacity="0.85"/>'),
        "coin_panel": svg(220, 64, '<rect x="2" y="2" width="216" height="60" rx="30" fill="#4a1a5a"/>' + coin(34, 32, 22)),
        "crown": svg(80, 60, '<path d="M8 54 L4 16 L24 32 L40 6 L56 32 L76 16 L72 54 Z" fill="#ffd23a" stroke="#b07a00" stroke-width="3"/>'),
        "ray": svg(600, 600, "".join(f'<path d="M300 300 L{300 + 300 * math.cos(math.radians(a)):.0f} {300 + 300 * math.sin(math.radians(a)):.0f} '
                                     f'L{300 + 300 * math.cos(math.radians(a + 12)):.0f} {300 + 300 * math.sin(math.radians(a + 12)):.0f} Z" '
                                     f'fill="#fff6a0" opacity="0.35"/>' for a in range(0, 360, 30))),
        "home_bg": svg(512, 911, '<defs><linearGradient id="h" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffb0d8"/>'
                                 '<stop offset="1" stop-color="#8fd6a8"/></linearGradient></defs><rect width="512" height="911" fill="url(#h)"/>'),
        "switch_music_on": round_icon(80, "#2c76e8", "#0f3a85", '<path d="M32 56 V24 L56 18 V50" fill="none" stroke="#ffffff" stroke-width="5"/>'
                                      '<circle cx="28" cy="56" r="6" fill="#ffffff"/><circle cx="52" cy="50" r="6" fill="#ffffff"/>'),
        "switch_music_off": round_icon(80, "#9a9aa8", "#5a5a68", '<path d="M32 56 V24 L56 18 V50" fill="none" stroke="#ffffff" stroke-width="5"/>'
                                       '<path d="M18 18 L62 62" stroke="#e22e3a" stroke-width="6"/>'),
        "switch_sound_on": round_icon(80, "#f78c1a", "#9a4e00", '<path d="M20 32 H30 L44 20 V60 L30 48 H20 Z" fill="#ffffff"/>'
                                      '<path d="M52 28 a14 14 0 0 1 0 24" fill="none" stroke="#ffffff" stroke-width="4"/>'),
        "switch_sound_off": round_icon(80, "#9a9aa8", "#5a5a68", '<path d="M20 32 H30 L44 20 V60 L30 48 H20 Z" fill="#ffffff"/>'
                                       '<path d="M18 18 L62 62" stroke="#e22e3a" stroke-width="6"/>'),
        "loading_1": svg(300, 200, '<circle cx="150" cy="100" r="70" fill="#3ab448" stroke="#16651f" stroke-width="6"/>'
                                   '<circle cx="128" cy="78" r="18" fill="#ffffff" opacity="0.6"/>'),
        "loading_2": svg(300, 200, star_shape(150, 100, 80, 36, "#ffd23a", "#b07a00", 5)),
        "loading_3": svg(300, 200, heart_path(150, 95, 4, "#ff4a6a", "#8c1018")),
    }
    for n, icon in tool_icons.items():
        out[f"booster_{n}"] = svg(96, 96, icon)
    return out


def map_characters():
    """Stand-ins for the map's animated balloon and decorations (87 by 87, as drawn)."""
    balloon = ('<path d="M43 10 C20 10 14 34 26 48 C32 55 38 58 43 60 C48 58 54 55 60 48 C72 34 66 10 43 10 Z" '
               'fill="#ff5a9a" stroke="#a0205a" stroke-width="3"/>'
               '<path d="M43 60 L37 70 H49 Z" fill="#a0205a"/><path d="M43 70 Q47 78 41 86" fill="none" stroke="#5a2a3a" stroke-width="2"/>'
               '<ellipse cx="33" cy="26" rx="6" ry="9" fill="#ffffff" opacity="0.6"/>')
    house = ('<rect x="18" y="40" width="50" height="40" fill="#f6e0c0" stroke="#8a5a2b" stroke-width="3"/>'
             '<path d="M10 42 L43 12 L76 42 Z" fill="#e22e3a" stroke="#8c1018" stroke-width="3"/>'
             '<rect x="37" y="56" width="14" height="24" fill="#8a5a2b"/>')
    cake = ('<rect x="16" y="46" width="54" height="30" rx="6" fill="#f6c7e0" stroke="#a0306a" stroke-width="3"/>'
            '<rect x="24" y="26" width="38" height="22" rx="5" fill="#fff1d0" stroke="#a0306a" stroke-width="3"/>'
            '<rect x="41" y="12" width="5" height="14" fill="#2c76e8"/><circle cx="43.5" cy="10" r="4" fill="#f6d624"/>')
    volcano = ('<path d="M8 80 L34 30 H52 L78 80 Z" fill="#8a5a8a" stroke="#4a2a4a" stroke-width="3"/>'
               '<path d="M34 30 Q43 40 52 30 L48 22 Q43 14 38 22 Z" fill="#ff7ab0"/>'
               '<circle cx="38" cy="12" r="5" fill="#ffd23a"/><circle cx="50" cy="8" r="4" fill="#ff5a9a"/>')
    rainbow = "".join(f'<path d="M8 72 A35 35 0 0 1 78 72" fill="none" stroke="{c}" stroke-width="6" '
                      f'transform="translate(0 {i * 6}) scale(1 {1 - i * 0.02:.2f})"/>'
                      for i, c in enumerate(["#e22e3a", "#f78c1a", "#f6d624", "#3ab448", "#2c76e8", "#9c40ce"]))
    return {"balloon": balloon, "house": house, "cake": cake, "volcano": volcano, "rainbow": rainbow}


# ---------------------------------------------------------------------------------------------
# [SECTION] Shop and reward dialogs: the coin shop and its six packs, buy lives, buy booster,
# the backpack, the watch-a-video panel, the two lucky wheels and the pause dialog. Prize
# numbers and captions are the layouts' labels; the wheel faces are plain coloured segments,
# segment k centred k x 45 degrees anticlockwise from the top, so that a turn of k x 45
# degrees clockwise brings it under the pointer.
# ---------------------------------------------------------------------------------------------

def tool_icon(i):
    """The five in-game boosters: flash shuffle, hammer, bomb, row clearer, cream."""
    bodies = [
        '<path d="M54 8 L26 52 H46 L38 88 L72 40 H52 Z" fill="#ffd23a" stroke="#b07a00" stroke-width="4" stroke-linejoin="round"/>',
        '<rect x="42" y="40" width="12" height="48" rx="5" fill="#a0622b" stroke="#5a3410" stroke-width="3"/>'
        '<rect x="18" y="16" width="60" height="30" rx="8" fill="#8a8a9a" stroke="#3a3a48" stroke-width="4"/>',
        '<circle cx="46" cy="56" r="30" fill="#2a2a36" stroke="#000000" stroke-width="3"/>'
        '<path d="M62 30 Q70 16 80 14" fill="none" stroke="#a0622b" stroke-width="5"/><circle cx="82" cy="13" r="6" fill="#ff7a1a"/>'
        '<circle cx="36" cy="46" r="7" fill="#ffffff" opacity="0.45"/>',
        '<rect x="8" y="38" width="80" height="20" rx="10" fill="#3ab448" stroke="#16651f" stroke-width="3"/>'
        '<path d="M8 48 L24 30 V66 Z M88 48 L72 30 V66 Z" fill="#ffffff" stroke="#16651f" stroke-width="3"/>',
        '<path d="M30 46 L48 90 L66 46 Z" fill="#e0a060" stroke="#8a5a2b" stroke-width="4"/>'
        '<circle cx="36" cy="40" r="14" fill="#ffffff" stroke="#d46aa0" stroke-width="3"/>'
        '<circle cx="60" cy="40" r="14" fill="#ffffff" stroke="#d46aa0" stroke-width="3"/>'
        '<circle cx="48" cy="26" r="15" fill="#ffd0e8" stroke="#d46aa0" stroke-width="3"/>',
    ]
    return svg(96, 96, bodies[i])


def coin_pile(n):
    """A pack button's picture: a pill with a pile of coins that grows with the pack."""
    w, h = 200, 150
    coins = ""
    spots = [(100, 78), (78, 84), (122, 84), (89, 66), (111, 66), (100, 52)]
    for x, y in spots[:n]:
        coins += coin(x, y, 16)
    return svg(w, h, f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="24" fill="#fff1c0" stroke="#e0a000" stroke-width="5"/>'
               + coins + '<rect x="24" y="102" width="152" height="36" rx="18" fill="#3ab448" stroke="#16651f" stroke-width="3"/>')


def wheel_face(fills):
    r, c = 170, 175
    body = ""
    for k in range(8):
        a0, a1 = math.radians(-45 * k - 22.5), math.radians(-45 * k + 22.5)
        x0, y0 = c + r * math.sin(a0), c - r * math.cos(a0)
        x1, y1 = c + r * math.sin(a1), c - r * math.cos(a1)
        body += (f'<path d="M{c} {c} L{x0:.1f} {y0:.1f} A{r} {r} 0 0 1 {x1:.1f} {y1:.1f} Z" fill="{fills[k % len(fills)]}" '
                 f'stroke="#ffffff" stroke-width="4"/>')
    body += f'<circle cx="{c}" cy="{c}" r="28" fill="#ffffff" stroke="#e0a000" stroke-width="6"/>'
    return svg(2 * c, 2 * c, body)


def wheel_rim():
    c = 200
    dots = "".join(f'<circle cx="{c + 186 * math.sin(math.radians(a)):.1f}" cy="{c - 186 * math.cos(math.radians(a)):.1f}" r="7" fill="#fff6a0"/>'
                   for a in range(0, 360, 30))
    return svg(2 * c, 2 * c, f'<circle cx="{c}" cy="{c}" r="194" fill="#c0306a" stroke="#7a1040" stroke-width="6"/>' + dots)


def circle_lights():
    c = 200
    dots = "".join(f'<circle cx="{c + 186 * math.sin(math.radians(a)):.1f}" cy="{c - 186 * math.cos(math.radians(a)):.1f}" r="6" fill="#ffffff"/>'
                   for a in range(15, 360, 30))
    return svg(2 * c, 2 * c, dots)


def shop_pictures():
    out = {
        "panel_shop": panel(480, 800, "#fff4fa", "#c0568f"),
        "panel_small": panel(440, 420),
        "panel_ad": panel(420, 300, "#eaf6ff", "#2c76e8"),
        "panel_bag": panel(460, 520, "#fff6d8", "#e0a000"),
        "heart_big": svg(120, 110, heart_path(60, 52, 3.6, "#ff4a6a", "#8c1018")),
        "round_plus": round_icon(70, "#3ab448", "#16651f", '<path d="M35 18 V52 M18 35 H52" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'),
        "round_minus": round_icon(70, "#f78c1a", "#9a4e00", '<path d="M18 35 H52" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'),
        "video_badge": round_icon(90, "#2c76e8", "#0f3a85", '<path d="M36 26 L66 45 L36 64 Z" fill="#ffffff"/>'),
        "clock_badge": round_icon(60, "#ffffff", "#7a3a8a", '<path d="M30 14 V30 L42 38" fill="none" stroke="#7a3a8a" stroke-width="5" stroke-linecap="round"/>'),
        "ready_badge": svg(200, 56, '<rect x="3" y="3" width="194" height="50" rx="25" fill="#3ab448" stroke="#16651f" stroke-width="4"/>'),
        "tom_badge": svg(200, 56, '<rect x="3" y="3" width="194" height="50" rx="25" fill="#9a9aa8" stroke="#5a5a68" stroke-width="4"/>'),
        "corner_bg": svg(440, 150, '<rect x="3" y="3" width="434" height="144" rx="24" fill="#f3d0e6" stroke="#c0568f" stroke-width="4"/>'),
        "wheel_coin": wheel_face(["#ffd23a", "#ff9a3a"]),
        "wheel_booster": wheel_face(["#8fd6ff", "#c8a0ff"]),
        "wheel_pan": wheel_rim(),
        "wheel_circle_light": circle_lights(),
        "wheel_light": svg(400, 400, '<circle cx="200" cy="200" r="190" fill="none" stroke="#fff6a0" stroke-width="14" opacity="0.9"/>'),
        "wheel_pointer": svg(60, 80, '<path d="M30 76 L6 12 Q30 -4 54 12 Z" fill="#e22e3a" stroke="#8c1018" stroke-width="4"/>'),
        "result_bg": panel(420, 420, "#fff6d8", "#e0a000"),
        "title_ribbon": svg(300, 70, '<path d="M10 10 H290 L276 35 L290 60 H10 L24 35 Z" fill="#e22e3a" stroke="#8c1018" stroke-width="4"/>'),
        "coin_big": svg(120, 120, coin(60, 60, 48)),
        "pause_bg": panel(420, 520, "#eaf6ff", "#2c76e8"),
    }
    for i in range(5):
        out[f"tool_{i}"] = tool_icon(i)
    for n in range(1, 7):
        out[f"pack_{n}"] = coin_pile(n)
    return out


def shell_pictures():
    out = {}
    m = "Sugary_glen/map/"
    for name, body in map_characters().items():
        out[f"{m}{name}.svg"] = svg(87, 87, body)
    for k in range(5):
        out[f"{m}level_list_map_{k + 1}.svg"] = map_page(k)
    out[f"{m}level_list_map_6.svg"] = map_top()
    out[f"{m}level_list_map_7.svg"] = map_start()
    out[f"{m}level_01.svg"] = level_button("#b8b8c4", "#7a7a88", boss=False, locked=True)
    out[f"{m}level_02.svg"] = level_button("#ff5a9a", "#a0205a", boss=False, locked=False)
    out[f"{m}level_03.svg"] = level_button("#a8a0b8", "#6a6080", boss=True, locked=True)
    out[f"{m}level_04.svg"] = level_button("#9c40ce", "#561c78", boss=True, locked=False)
    out[f"{m}level_star_1.svg"] = small_star(True)
    out[f"{m}level_star_2.svg"] = small_star(False)
    out[f"{m}map_buttom6.svg"] = top_bar()
    out[f"{m}map_buttom2.svg"] = plus_button()
    out[f"{m}map_buttom11.svg"] = bottom_bar()
    for name, picture in {**bar_icons(), **backpack_parts()}.items():
        out[f"{m}{name}.svg"] = picture
    out["Sugary_glen/pic_bg/fengche.svg"] = windmill()
    out["Sugary_glen/pic_bg/chengbao.svg"] = castle()
    out["Sugary_glen/pic_bg/yun.svg"] = cloud()
    out["Sugary_glen/pic_logo/vatra_network_m.svg"] = logo()
    out["Sugary_glen/pic_logo/loading_bg.svg"] = loading_frame()
    out["Sugary_glen/pic_logo/loading_bar.svg"] = loading_fill()
    out["Sugary_glen/game/star_achieve.svg"] = star_burst_sheet()
    out["target/heart.svg"] = svg(60, 56, heart_path(30, 28, 1.9, "#ff4a6a", "#8c1018"))
    for name, picture in dialog_pictures().items():
        out[f"Sugary_glen/ui/{name}.svg"] = picture
    for name, picture in shop_pictures().items():
        out[f"Sugary_glen/ui/{name}.svg"] = picture
    return out


# ---------------------------------------------------------------------------------------------
# [SECTION] Daily rewards: the sign-in tiles and stamp, the gift box, quest slots and their
# cover, bars, the booster pictures the reward tables name (spin/result/..., tools4 to 9).
# Captions are labels of the layouts, never drawn here.

BOOSTER_LOOKS = [  # in-game boosters 0 to 4: fill, edge, glyph
    ("#f78c1a", "#9a4e00", '<rect x="30" y="22" width="36" height="20" rx="4" fill="#ffffff"/><rect x="44" y="40" width="8" height="34" rx="3" fill="#ffffff"/>'),
    ("#2c76e8", "#0f3a85", '<path d="M20 48 H76 M48 20 V76" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>'),
    ("#3ab448", "#16651f", '<circle cx="48" cy="52" r="20" fill="#2a2a2a"/><path d="M60 34 l10 -10" stroke="#ffd23a" stroke-width="6"/>'),
    ("#9c40ce", "#561c78", '<path d="M48 20 L56 42 L78 44 L60 58 L66 80 L48 68 L30 80 L36 58 L18 44 L40 42 Z" fill="#ffffff"/>'),
    ("#e22e3a", "#8c1018", '<path d="M26 70 L48 22 L70 70 Z" fill="#ffffff"/><circle cx="48" cy="56" r="7" fill="#e22e3a"/>'),
]


def booster_picture(k, size=96):
    fill, edge, glyph = BOOSTER_LOOKS[k]
    return round_icon(size, fill, edge, glyph if size == 96 else f'<g transform="scale({size / 96:.3f})">{glyph}</g>')


def unlimited_lives_picture():
    return round_icon(96, "#ff7ab0", "#a0306a", heart_path(48, 46, 2.2, "#ff4a6a", "#ffffff")
                      + '<path d="M30 48 c0 -9 12 -9 18 0 c6 9 18 9 18 0 c0 -9 -12 -9 -18 0 c-6 9 -18 9 -18 0" '
                        'fill="none" stroke="#ffffff" stroke-width="4"/>')


def reward_pictures():
    r = "Sugary_glen/ui/rewards/"
    tile = lambda fill, edge: svg(100, 130, f'<rect x="3" y="5" width="94" height="122" rx="16" fill="{edge}"/>'
                                            f'<rect x="3" y="3" width="94" height="118" rx="16" fill="{fill}" stroke="{edge}" stroke-width="3"/>'
                                            f'<rect x="3" y="3" width="94" height="30" rx="14" fill="{edge}" opacity="0.5"/>')
    out = {
        f"{r}sign_day.svg": tile("#ff7ab0", "#a0306a"),
        f"{r}sign_day_off.svg": tile("#c8a8c8", "#7a5a7a"),
        f"{r}stamp.svg": svg(70, 70, '<circle cx="35" cy="35" r="31" fill="#ffffff" opacity="0.85" stroke="#e22e3a" stroke-width="5"/>'
                                     '<path d="M18 36 l11 11 l22 -24" fill="none" stroke="#e22e3a" stroke-width="8" stroke-linecap="round"/>'),
        f"{r}coin.svg": svg(56, 56, coin(28, 28, 24)),
        f"{r}coin_big.svg": svg(90, 90, coin(38, 50, 28) + coin(54, 38, 28)),
        f"{r}gift_box.svg": svg(160, 150, '<rect x="20" y="60" width="120" height="84" rx="8" fill="#ff7ab0" stroke="#a0306a" stroke-width="4"/>'
                                          '<rect x="10" y="40" width="140" height="28" rx="6" fill="#ff9ac4" stroke="#a0306a" stroke-width="4"/>'
                                          '<rect x="70" y="40" width="20" height="104" fill="#ffd23a"/>'
                                          '<path d="M80 40 C60 10 40 20 56 40 M80 40 C100 10 120 20 104 40" fill="none" stroke="#ffd23a" stroke-width="8"/>'),
        f"{r}gift_open.svg": svg(160, 150, '<rect x="20" y="60" width="120" height="84" rx="8" fill="#ff7ab0" stroke="#a0306a" stroke-width="4"/>'
                                           '<rect x="70" y="60" width="20" height="84" fill="#ffd23a"/>'
                                           '<rect x="14" y="8" width="140" height="28" rx="6" fill="#ff9ac4" stroke="#a0306a" stroke-width="4" transform="rotate(-14 84 22)"/>'
                                           + star_shape(80, 40, 20, 9, "#fff6a0", "#b07a00", 2)),
        f"{r}minutes_badge.svg": svg(56, 44, '<rect x="2" y="2" width="52" height="40" rx="18" fill="#e22e3a" stroke="#ffffff" stroke-width="3"/>'),
        f"{r}button_video.svg": pill_button(260, 84, "#3ab448", "#16651f").replace("</svg>",
                                   '<path d="M18 30 V54 L38 42 Z" fill="#ffffff"/></svg>'),
        f"{r}bar_back.svg": svg(300, 30, '<rect x="1" y="1" width="298" height="28" rx="14" fill="#4a1a5a" stroke="#ffffff" stroke-width="2"/>'),
        f"{r}bar_fill.svg": svg(292, 22, '<rect x="0" y="0" width="292" height="22" rx="11" fill="#ffcf2e"/>'
                                         '<rect x="6" y="3" width="280" height="6" rx="3" fill="#ffffff" opacity="0.6"/>'),
        f"{r}slot_panel.svg": svg(440, 170, '<rect x="3" y="3" width="434" height="164" rx="22" fill="#ffe4f2" stroke="#d46aa0" stroke-width="4"/>'),
        f"{r}slot_cover.svg": svg(440, 170, '<rect x="3" y="3" width="434" height="164" rx="22" fill="#8a6a9a" stroke="#4a2a5a" stroke-width="4"/>'
                                            '<rect x="196" y="62" width="48" height="40" rx="6" fill="#ffffff"/>'
                                            '<path d="M206 62 v-12 a14 14 0 0 1 28 0 v12" fill="none" stroke="#ffffff" stroke-width="7"/>'),
        f"{r}slot_done.svg": svg(440, 170, '<rect x="3" y="3" width="434" height="164" rx="22" fill="#e4f8e0" opacity="0.92" stroke="#3ab448" stroke-width="4"/>'),
        f"{r}count_plate.svg": svg(90, 40, '<rect x="2" y="2" width="86" height="36" rx="18" fill="#7a3a8a"/>'),
        f"{r}list_row.svg": svg(420, 84, '<rect x="2" y="2" width="416" height="80" rx="18" fill="#fff4fa" stroke="#d46aa0" stroke-width="3"/>'),
    }
    for k in range(3):
        out[f"{r}booster_{k + 1}.svg"] = booster_picture(k + 1)
    # item_str / item_today_str name these by file; the star dialog names tools4 to tools9 as frames.
    spin = {32: 0, 30: 1, 28: 2, 26: 3}  # spin_38 is the wheel's own picture
    for number, k in spin.items():
        out[f"spin/result/spin_{number}.svg"] = booster_picture(k)
    out["spin/result/spin_24.svg"] = booster_picture(4)
    out["spin/result/item_limit.svg"] = unlimited_lives_picture()
    for k in range(5):
        out[f"Sugary_glen/game/tools{k + 4}.svg"] = booster_picture(k)
    out["Sugary_glen/game/tools9.svg"] = unlimited_lives_picture()
    out.update(tutorial_pictures())
    return out


def tutorial_pictures():
    """The tutorial overlay: hint title, pointing hand, arrow, next button, the six special swaps,
    the spotlight mask (dark with a clear middle) and the booster frame."""
    g, b = "Sugary_glen/game/", "Sugary_glen/pic_bg/"
    hand = ('<path d="M30 8 a7 7 0 0 1 14 0 V40 l6 -2 a6 6 0 0 1 8 4 l4 -1 a6 6 0 0 1 8 5 l3 0 a6 6 0 0 1 7 6 '
            'V70 C80 86 70 94 56 94 H44 C34 94 26 88 20 78 L8 58 a7 7 0 0 1 11 -8 L30 62 Z" '
            'fill="#ffe0c8" stroke="#7a4a2a" stroke-width="4" stroke-linejoin="round"/>')
    out = {
        f"{g}title_hint.svg": svg(160, 44, '<rect x="2" y="2" width="156" height="40" rx="20" fill="#ff7ab0" stroke="#ffffff" stroke-width="3"/>'
                                           '<circle cx="26" cy="22" r="11" fill="#ffffff"/><rect x="24" y="15" width="4" height="9" fill="#ff7ab0"/>'
                                           '<rect x="24" y="26" width="4" height="4" fill="#ff7ab0"/>'),
        f"{g}hand.svg": svg(96, 100, hand),
        f"{g}ug_arrow.svg": svg(80, 80, '<path d="M6 6 L60 22 L44 30 L74 60 L60 74 L30 44 L22 60 Z" fill="#ffd23a" stroke="#b07a00" stroke-width="4" stroke-linejoin="round"/>'),
        f"{g}game_buttom01.svg": pill_button(150, 60, "#3ab448", "#16651f").replace("</svg>",
                                 '<path d="M64 20 L86 31 L64 42 Z" fill="#ffffff"/></svg>'),
        f"{b}default_mask_m.svg": svg(512, 911, '<defs><mask id="m"><rect width="512" height="911" fill="#ffffff"/>'
                                                 '<ellipse cx="256" cy="455" rx="150" ry="110" fill="#000000"/></mask></defs>'
                                                 '<rect width="512" height="911" fill="#000000" opacity="0.6" mask="url(#m)"/>'),
        f"{b}booster_kuang.svg": svg(90, 100, '<rect x="4" y="4" width="82" height="92" rx="16" fill="none" stroke="#ffd23a" stroke-width="6"/>'),
    }
    pairs = [("stripes", "stripes"), ("stripes", "wrapped"), ("wrapped", "wrapped"),
             ("rainbow", "stripes"), ("rainbow", "wrapped"), ("rainbow", "rainbow")]
    looks = {"stripes": ('#2c76e8', '<path d="M8 14 H30 M8 22 H30" stroke="#ffffff" stroke-width="3"/>'),
             "wrapped": ('#3ab448', '<rect x="10" y="10" width="18" height="18" rx="4" fill="none" stroke="#ffffff" stroke-width="3"/>'),
             "rainbow": ('#9c40ce', '<circle cx="19" cy="19" r="7" fill="#ffd23a"/>')}
    for i, (a, c) in enumerate(pairs):
        body = ""
        for x, kind in ((0, a), (42, c)):
            fill, mark = looks[kind]
            body += f'<g transform="translate({x} 0)"><circle cx="19" cy="19" r="17" fill="{fill}"/>{mark}</g>'
        out[f"{g}ug_swap_{i}_m.svg"] = svg(80, 38, body)
    return out


# ---------------------------------------------------------------------------------------------
# [SECTION] Level editor tilesets
# The tilesets of the level files. Each tile is the picture of what the game makes of that
# value, so a level opened in Tiled (or drawn by tmxrasterizer) shows the board the game starts
# from: the "jewels" tiles are the pieces and obstacles in catalogue order (tile k = element
# id k + 1), the "masks" tiles the overlays, the "covers" tiles the floor covers, the
# "channels" tiles portal mouths (1 to 16 entrances, 17 to 32 exits), the "symbol" tile the
# cake exit and the "belts" tiles the belt pieces (tile k - 1 = "chuansong_%02d" of 2k).
# The game hides every layer but "blocks" and "belts", so only those two tilesets show in play.
# ---------------------------------------------------------------------------------------------

def embedded(svg_text, prefix, x, y, scale=1.0):
    """One picture placed inside a tile sheet; its gradient ids get a prefix so they stay unique."""
    inner = svg_text[svg_text.index(">", svg_text.index("<svg")) + 1:svg_text.rindex("</svg>")]
    inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', inner)
    inner = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{prefix}{m.group(1)})', inner)
    inner = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', inner)
    return f'<g transform="translate({x} {y}) scale({scale})">{inner}</g>'


def picture_sheet(tiles, columns, rows=None):
    """A tileset picture: one 87 by 87 tile per entry (an SVG text or None for a blank tile)."""
    rows = rows or (len(tiles) + columns - 1) // columns
    body = "".join(embedded(t, f"t{i}_", (i % columns) * CELL, (i // columns) * CELL)
                   for i, t in enumerate(tiles) if t)
    return svg(columns * CELL, rows * CELL, body)


def portal_mouth(number, exit_side):
    """A portal tile: a swirl ring with its number; entrances point down, exits point up."""
    colour = "#36d0ff" if exit_side else "#ff7ad8"
    arrow = "43.5,70 33,58 54,58" if not exit_side else "43.5,17 33,29 54,29"
    y = 22 if not exit_side else 64
    return svg(CELL, CELL,
               f'<ellipse cx="43.5" cy="{y}" rx="34" ry="11" fill="none" stroke="{colour}" stroke-width="6"/>'
               f'<polygon points="{arrow}" fill="{colour}"/>'
               f'<text x="43.5" y="50" font-family="DejaVu Sans" font-size="20" font-weight="bold" '
               f'text-anchor="middle" fill="#ffffff" stroke="#222" stroke-width="1">{number}</text>')


def exit_tile():
    return svg(CELL, CELL, '<g transform="translate(13.5 0)">'
               '<polygon points="6,4 54,4 30,32" fill="#ffe04a" stroke="#a07a00" stroke-width="3" '
               'stroke-linejoin="round"/></g>'
               '<rect x="4" y="4" width="79" height="79" rx="8" fill="none" stroke="#ffe04a" stroke-width="3" stroke-dasharray="8 6"/>')


def level_tilesets(pics):
    """The level files' tileset pictures, built from the pictures above."""
    jc = "Sugary_glen/jewels_common/"
    catalogue = ["jewel_%d" % i for i in range(8)] + ["monster_%d" % i for i in range(6)]
    catalogue += ["lollipop", "mask_monster"] + ["cake_%d" % k for k in range(4)]
    catalogue += ["flower", "jewel_row_col", "jewel_bomb", "jewel_colorwipe", "jewel_block_s", "jewel_block",
                  "block_cover_0", "block_cover_1", "lollipop_2"]
    catalogue += ["jewel_rock_%d" % k for k in range(3)] + ["seed_%d" % k for k in range(3)]
    catalogue += ["jewel_block_%d" % i for i in range(6)] + ["jewel_choco_machine", "jewel_chocolate"]
    catalogue += ["jewel_counter_%d" % i for i in range(6)]
    catalogue += ["jewel_%d_%d" % (c, k) for c in range(6) for k in (1, 2, 3)]
    catalogue += ["jewel_vine_seed", "block_mask_ice", "block_mask_lock", "block_vine_lock_0", "block_vine_lock_1"]
    catalogue += ["basket_%d" % i for i in range(1, 7)]
    assert len(catalogue) == 78, "element ids 1 to 78 each need a tile"
    jewels = [pics[f"{jc}{name}.svg"] for name in catalogue] + [None, None]
    masks = [pics[f"{jc}{n}.svg"] for n in ("block_mask_ice", "block_mask_lock", "mask_monster",
                                            "block_vine_lock_0", "block_vine_lock_1")]
    covers = [pics[f"{jc}block_cover_0.svg"], pics[f"{jc}block_cover_1.svg"]]
    portals = [portal_mouth(e, False) for e in range(1, 17)] + [portal_mouth(e, True) for e in range(1, 17)]
    belts = [pics["Sugary_glen/plist/chuansong_%02d.svg" % (2 * k)] for k in range(1, 13)]
    lv = "Sugary_glen/levels/"
    return {
        f"{lv}jewel_tiles.svg": picture_sheet(jewels, 10),
        f"{lv}mask_tiles.svg": picture_sheet(masks, 5),
        f"{lv}cover_tiles.svg": picture_sheet(covers, 2),
        f"{lv}channel_tiles.svg": picture_sheet(portals, 16),
        f"{lv}symbol_tiles.svg": picture_sheet([exit_tile()], 1),
        f"{lv}belt_tiles.svg": picture_sheet(belts, 12),
    }


# =====================================================================================
# [SECTION] Boosters and boss: the panel under the board with its five boosters, their lock,
# price tag and the pause button; the three pre-level booster pictures; the boss's health bar
# and the meteor plate.

def booster_panel():
    g = ('<linearGradient id="p" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7a4fb8"/>'
         '<stop offset="1" stop-color="#3a1f6a"/></linearGradient>')
    slots = "".join(f'<circle cx="{i * 78 + 56.3:.1f}" cy="34" r="33" fill="#2a1450" opacity="0.55"/>' for i in range(5))
    return svg(512, 100, '<rect x="2" y="2" width="508" height="96" rx="22" fill="url(#p)" stroke="#ffd0f0" stroke-width="4"/>'
               + slots, g)


def booster_badge(fill, edge, mark):
    """A round booster picture: a coloured disc with the booster's mark."""
    return svg(64, 64, f'<circle cx="32" cy="32" r="29" fill="{fill}" stroke="{edge}" stroke-width="4"/>'
               '<ellipse cx="24" cy="20" rx="13" ry="7" fill="#ffffff" opacity="0.35"/>' + mark)


def booster_pictures():
    w = 'stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round" fill="none"'
    return {
        "booster_flash": booster_badge("#3a8fe8", "#0f3a85",
                                       '<path d="M36 10 L22 34 H32 L26 54 L44 28 H34 Z" fill="#ffe04a" stroke="#9a7f00" stroke-width="2"/>'),
        "booster_hammer": booster_badge("#f78c1a", "#9a4e00",
                                        '<rect x="16" y="14" width="30" height="16" rx="4" fill="#d8d8e8" stroke="#55556a" stroke-width="3"/>'
                                        '<rect x="28" y="30" width="7" height="24" rx="3" fill="#8a5a2a"/>'),
        "booster_bomb": booster_badge("#e22e3a", "#8c1018",
                                      '<circle cx="30" cy="36" r="14" fill="#2a2a3a"/><path d="M38 24 Q44 14 50 14" ' + w + '/>'
                                      '<circle cx="50" cy="13" r="4" fill="#ffe04a"/>'),
        "booster_clear_row": booster_badge("#3ab448", "#16651f",
                                           f'<path d="M10 32 H54 M44 24 L54 32 L44 40 M20 24 L10 32 L20 40" {w}/>'),
        "booster_cream": booster_badge("#9c40ce", "#561c78",
                                       f'<path d="M32 8 V56 M24 18 L32 8 L40 18 M24 46 L32 56 L40 46" {w}/>'),
    }


def booster_lock():
    return svg(64, 64, '<circle cx="32" cy="32" r="29" fill="#55556a" stroke="#2a2a3a" stroke-width="4"/>'
               '<path d="M22 30 V22 A10 10 0 0 1 42 22 V30" fill="none" stroke="#d8d8e8" stroke-width="6"/>'
               '<rect x="17" y="29" width="30" height="22" rx="5" fill="#ffd23a" stroke="#b07800" stroke-width="3"/>')


def price_tag():
    return svg(76, 26, '<rect x="2" y="2" width="72" height="22" rx="11" fill="#fff3a0" stroke="#b07800" stroke-width="3"/>'
               '<circle cx="14" cy="13" r="7" fill="#ffd23a" stroke="#b07800" stroke-width="2"/>')


def pause_button():
    return svg(60, 60, '<circle cx="30" cy="30" r="27" fill="#ff5aa8" stroke="#ffffff" stroke-width="4"/>'
               '<rect x="19" y="17" width="8" height="26" rx="3" fill="#ffffff"/><rect x="33" y="17" width="8" height="26" rx="3" fill="#ffffff"/>')


def pre_level_picture(kind):
    if kind == "flash":
        return booster_pictures()["booster_flash"]
    if kind == "blaster":
        return booster_badge("#ffb21a", "#8a3a00", '<rect x="14" y="22" width="36" height="20" rx="8" fill="#e22e3a"/>'
                             '<path d="M14 27 H50 M14 37 H50" stroke="#ffffff" stroke-width="3"/>')
    return booster_badge("#2fb84a", "#0f5a1f", '<text x="32" y="42" font-family="DejaVu Sans" font-size="26" '
                         'font-weight="bold" text-anchor="middle" fill="#ffffff">+5</text>')


def boss_bar_frame():
    return svg(256, 30, '<rect x="2" y="2" width="252" height="26" rx="13" fill="#2a1450" stroke="#ffd0f0" stroke-width="3"/>')


def boss_bar_fill():
    g = ('<linearGradient id="h" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff7a7a"/>'
         '<stop offset="1" stop-color="#c2101a"/></linearGradient>')
    return svg(240, 18, '<rect x="0" y="0" width="240" height="18" rx="9" fill="url(#h)"/>', g)


def boss_bar_marker():
    return svg(14, 32, '<rect x="2" y="1" width="10" height="30" rx="5" fill="#fff3a0" stroke="#ffffff" stroke-width="2"/>')


def meteor_plate():
    """The boss's meteor counter. It hangs from the top bar: the upper part stays behind the
    bar's plate, the count (drawn by the game at 0.6 of the height) and the meteor show below it."""
    return svg(110, 200, '<rect x="22" y="0" width="14" height="70" fill="#ffb040"/><rect x="74" y="0" width="14" height="70" fill="#ffb040"/>'
               '<rect x="4" y="52" width="102" height="144" rx="20" fill="#3a1f6a" stroke="#ffb040" stroke-width="5"/>'
               '<circle cx="55" cy="82" r="24" fill="#5a2f9a"/>'
               '<circle cx="44" cy="160" r="17" fill="#ff7a20" stroke="#ffe04a" stroke-width="3"/>'
               '<path d="M58 150 L92 128 M60 162 L96 146 M54 174 L84 168" stroke="#ffb040" stroke-width="5" stroke-linecap="round"/>')


def boss_picture(mood):
    """The boss: a big grumpy jelly with horns; it squints when hit and lies flat when beaten."""
    g = ('<radialGradient id="b" cx="0.4" cy="0.3" r="0.8"><stop offset="0" stop-color="#d98cff"/>'
         '<stop offset="1" stop-color="#5a1c8c"/></radialGradient>')
    horns = ('<path d="M58 62 L40 18 L82 50 Z" fill="#ffd23a" stroke="#8a5a00" stroke-width="4"/>'
             '<path d="M142 62 L160 18 L118 50 Z" fill="#ffd23a" stroke="#8a5a00" stroke-width="4"/>')
    if mood == "defeated":
        body = ('<ellipse cx="100" cy="160" rx="88" ry="34" fill="url(#b)" stroke="#2a0a45" stroke-width="5"/>'
                '<path d="M62 150 L80 166 M80 150 L62 166 M120 150 L138 166 M138 150 L120 166" '
                'stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'
                '<circle cx="160" cy="112" r="10" fill="#ffe04a"/><circle cx="40" cy="120" r="7" fill="#ffe04a"/>')
        return svg(200, 200, body, g)
    face = ('<ellipse cx="72" cy="100" rx="16" ry="19" fill="#ffffff"/><ellipse cx="128" cy="100" rx="16" ry="19" fill="#ffffff"/>'
            '<circle cx="76" cy="104" r="8" fill="#1a0a2a"/><circle cx="124" cy="104" r="8" fill="#1a0a2a"/>'
            '<path d="M52 78 L90 90 M148 78 L110 90" stroke="#1a0a2a" stroke-width="7" stroke-linecap="round"/>'
            '<path d="M70 146 Q100 126 130 146" fill="none" stroke="#1a0a2a" stroke-width="7" stroke-linecap="round"/>'
            '<path d="M80 140 L86 152 L92 138 M108 138 L114 152 L120 140" fill="#ffffff"/>')
    if mood == "hit":
        face = ('<path d="M56 96 L88 106 L56 116 M144 96 L112 106 L144 116" fill="none" stroke="#1a0a2a" '
                'stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
                '<ellipse cx="100" cy="148" rx="18" ry="14" fill="#1a0a2a"/>'
                '<circle cx="100" cy="40" r="0" fill="none"/>'
                '<path d="M30 40 L50 56 M170 40 L150 56 M100 8 V30" stroke="#ffe04a" stroke-width="6" stroke-linecap="round"/>')
    body = (horns + '<path d="M24 178 Q20 60 100 52 Q180 60 176 178 Q150 166 138 182 Q118 166 100 182 '
            'Q82 166 62 182 Q50 166 24 178 Z" fill="url(#b)" stroke="#2a0a45" stroke-width="5"/>'
            '<ellipse cx="74" cy="72" rx="26" ry="12" fill="#ffffff" opacity="0.3"/>' + face)
    return svg(200, 200, body, g)


def booster_and_boss_pictures():
    out = {}
    gm = "Sugary_glen/game/"
    out[f"{gm}booster_kunag.svg"] = booster_panel()
    for name, text in booster_pictures().items():
        out[f"{gm}{name}.svg"] = text
    out[f"{gm}booster_suo.svg"] = booster_lock()
    out[f"{gm}booster_kunag_2.svg"] = price_tag()
    out[f"{gm}pause.svg"] = pause_button()
    out["spin/result/spin_38.svg"] = pre_level_picture("flash")
    out["spin/result/spin_36.svg"] = pre_level_picture("blaster")
    out["spin/result/spin_34.svg"] = pre_level_picture("moves")
    out[f"{gm}up_hp.svg"] = boss_bar_frame()
    out[f"{gm}up_hp_2.svg"] = boss_bar_fill()
    out[f"{gm}up_hp_3.svg"] = boss_bar_marker()
    out[f"{gm}up_bar5.svg"] = meteor_plate()
    out[f"{gm}boss.svg"] = boss_picture("idle")
    out[f"{gm}boss_hit.svg"] = boss_picture("hit")
    out[f"{gm}boss_defeated.svg"] = boss_picture("defeated")
    return out



# [SECTION] Bitmap fonts

# The four bitmap fonts the layouts name: size, fill, edge. Every printable ASCII glyph is a
# cell of a page picture drawn in DejaVu Sans, so the font reads as the labels drawn without it.
BITMAP_FONTS = {
    "font/score_white.fnt": (40, "#ffffff", "#46235a"),
    "Sugary_glen/map/map_num.fnt": (26, "#ffffff", "#462359"),
    "font/title_white.fnt": (34, "#ffffff", "#5a2d14"),
    "font/num1.fnt": (28, "#ffffff", "#46235a"),
}
# Glyphs that picture a word: the map's life timer shows "M" when the lives are full, and its
# glyph reads "Full". The word is also given on the glyph's line (word="..."), which bitmap-font
# readers pass over, so the stand-in text drawing shows the same word.
GLYPH_WORDS = {"Sugary_glen/map/map_num.fnt": {"M": "Full"}}


def bitmap_font(rel, size, fill, edge):
    """The .fnt text and its page picture (name, SVG) for one font."""
    words = GLYPH_WORDS.get(rel, {})
    line, base = round(size * 1.25), size
    cells, x, y, row_width = [], 0, 0, 512
    for code in range(32, 127):
        ch = chr(code)
        shown = words.get(ch, ch)
        width = max(round(size * 0.3), round(size * 0.62 * len(shown)))
        if x + width > row_width:
            x, y = 0, y + line
        cells.append((code, ch, shown, x, y, width))
        x += width + 1
    height = y + line
    stem = os.path.splitext(os.path.basename(rel))[0]
    page = f"{stem}_0.png"
    fnt = [f'info face="DejaVu Sans" size={size} bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
           f'padding=0,0,0,0 spacing=1,1',
           f"common lineHeight={line} base={base} scaleW={row_width} scaleH={height} pages=1 packed=0",
           f'page id=0 file="{page}"', f"chars count={len(cells)}"]
    glyphs = []
    for code, ch, shown, gx, gy, width in cells:
        extra = f' word="{shown}"' if shown != ch else ""
        fnt.append(f"char id={code} x={gx} y={gy} width={width} height={line} xoffset=0 yoffset=0 "
                   f"xadvance={width} page=0 chnl=15{extra}")
        if ch != " ":
            text = shown.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            glyphs.append(f'<text x="{gx + width / 2:.1f}" y="{gy + base}" text-anchor="middle">{text}</text>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{row_width}" height="{height}" '
           f'viewBox="0 0 {row_width} {height}">'
           f'<g font-family="DejaVu Sans" font-weight="bold" font-size="{size}" fill="{fill}" stroke="{edge}" '
           f'stroke-width="{max(1, size // 14)}" paint-order="stroke">' + "".join(glyphs) + "</g></svg>\n")
    return "\n".join(fnt) + "\n", (os.path.join(os.path.dirname(rel), f"{stem}_0.svg"), svg)


def bitmap_fonts():
    """Every bitmap font: relative path under assets/ -> text (the .fnt files and their pages)."""
    out = {}
    for rel, (size, fill, edge) in BITMAP_FONTS.items():
        fnt, (page, svg) = bitmap_font(rel, size, fill, edge)
        out[rel] = fnt
        out[page] = svg
    return out


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="assets folder to write into")
    args = parser.parse_args(argv)
    files = {**pictures(), **bitmap_fonts()}
    for rel, text in sorted(files.items()):
        path = os.path.join(args.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {len(pictures())} pictures and {len(BITMAP_FONTS)} bitmap fonts under {os.path.normpath(args.out)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
