#!/usr/bin/env python3
"""Drafts the 200 level recipes from the mechanic schedule, the difficulty curve, the shape
library (shapes.py) and the hand-drawn showpieces (showpieces.py).

The recipes (tools/levelgen/recipes/NNN.json) are the levels' source; this draws a first version
of them: levels 1 to 5 by hand (fixed patterns that show each special being made, with the swap
that makes it), every introduction level with its new element alone and laid out plainly, the
levels after it practising it, later levels mixing what has been met, boss levels as the climax
of their stretch, and every tenth level a showpiece. Boards take their shape from the library in
turn, so no shape is used often. Moves are first guesses from the work the targets ask and the
level's designed win rate; the tuner replaces them.

    python3 tools/levelgen/draft.py [--force] [LEVEL ...]

Without --force an existing recipe is left alone, so hand edits and tuned values survive. A
recipe's "strength" (0 to 1, how much of each element it holds) is kept when it is redrawn, so
the tuner can ask for a lighter or heavier layout of the same level.
"""
import argparse
import json
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import levelgen  # noqa: E402
import shapes  # noqa: E402
from showpieces import PORTAL_EXITS, SHOWPIECES  # noqa: E402

MIN_MOVES, MAX_MOVES = 10, 45  # after the teaching levels
INTRO_MIN_MOVES = 15

# Rough moves each target unit takes a player; only a first guess for the tuner to correct.
EFFORT = {"pieces": 0.4, "covers": 0.5, "ice": 0.6, "locks": 0.6, "rocks": 1.0, "blocks": 0.6,
          "chocolate": 0.7, "lollipops": 0.9, "seeds": 1.4, "cakes": 3.5, "monsters": 1.2,
          "time_bombs": 1.0, "coloured_blocks": 1.0, "burrowing": 1.5, "baskets": 3.0, "blasters": 2.5,
          "bombs": 3.0, "wipes": 5.0, "small_sweets": 0.5}

# Elements that shape the whole board; a level takes at most one of them.
LAYOUT = {"portals", "cakes", "belts"}
# The plain boards an introduction stands on (those of board-wide elements are wide and full).
PLAIN = ["rect 9x9", "corners 9x9 2", "rect 8x9", "top corners 9x9 2", "rect 9x8", "corners 8x9 1",
         "bowl 9x9 2", "corners 9x8 1"]
PLAIN_LAYOUT = ["rect 9x9", "rect 9x8", "corners 9x9 1"]
PORTAL_SIDE_CELLS = 24  # playable cells each side of a portal gap holds at least
# Degrade chains of the pieces a boss meteor may make: a target counting any of them is refused.
METEOR_CHAIN = {30: [30, 31, 32], 43: [43], 15: [15], 29: [29, 15], 26: [26], 25: [25]}


def load_json(name):
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        return json.load(f)


class Draft:
    """A level being drawn: a grid of cell tokens (file rows, top first) on a shape."""

    def __init__(self, level, shape, rng):
        self.level = level
        self.rng = rng
        self.h, self.w = len(shape), len(shape[0])
        self.base = [["." if ch == "#" else "_" for ch in row] for row in shape]
        self.marks = [[""] * self.w for _ in range(self.h)]
        self.targets = []
        self.effort = 0.0
        self.props = {}
        self.belts = []
        self.note = ""
        self.shape_name = ""

    # --- cells -------------------------------------------------------------------------------
    def playable(self, c, r):
        return 0 <= c < self.w and 0 <= r < self.h and self.base[r][c] != "_"

    def free(self, c, r):
        """A playable cell still holding a random piece with no mark."""
        return self.playable(c, r) and self.base[r][c] == "." and not self.marks[r][c]

    def cells(self, rows=None, cols=None, test=None):
        test = test or self.free
        rows = range(self.h) if rows is None else rows
        cols = range(self.w) if cols is None else cols
        return [(c, r) for r in rows for c in cols if test(c, r)]

    def column_bottom(self, c):
        """File row of the lowest playable cell of column c, or None."""
        for r in range(self.h - 1, -1, -1):
            if self.playable(c, r):
                return r
        return None

    def target(self, kind, amount, effort_key):
        amount = int(amount)
        if amount < 1:
            return  # nothing of it was placed
        for t in self.targets:
            if t[0] == kind:
                t[1] += amount
                break
        else:
            self.targets.append([kind, amount])
        self.effort += amount * EFFORT[effort_key]

    def token(self, c, r):
        return self.base[r][c] + self.marks[r][c]

    def board_row(self, r):
        return self.h - 1 - r

    def lower(self, n):
        return range(max(0, self.h - n), self.h)

    def middle_cols(self, n):
        left = max(0, (self.w - n) // 2)
        return range(left, min(self.w, left + n))

    def side_columns(self, n):
        cols = [c for c in range(self.w) if self.column_bottom(c) is not None]
        self.rng.shuffle(cols)
        return sorted(cols[:n])

    # --- shapes that need a special layout --------------------------------------------------
    def cut_exit_row(self, exits):
        """Cakes leave through exit cells under the bottom row: the bottom file row becomes holes
        with the exit mark under the chosen columns."""
        for c in range(self.w):
            self.base[self.h - 1][c] = "_"
            self.marks[self.h - 1][c] = "e" if c in exits else ""

    def portal_gap(self, cols):
        """A gap across the middle that pieces cross through portals, straight down, so no ring can
        form: each entrance lies above its exit."""
        gap = self.h // 2
        n = 0
        for c in cols:
            if not (self.playable(c, gap - 1) and self.playable(c, gap + 1)) or c == 0:
                continue
            n += 1
            self.marks[gap - 1][c] += f"p{n}"
            self.marks[gap + 1][c] += f"q{n}"
        # The whole row becomes the gap; columns without a portal are fed from the sides.
        for c in range(self.w):
            self.base[gap][c] = "_"
            self.marks[gap][c] = ""
        return n


# --- what each element adds to a level ------------------------------------------------------

def add_element(d, element, strength, intro):
    """Adds one element to the draft. `strength` 0..1 grows the amount; `intro` lays it out
    plainly and alone."""
    rng = d.rng
    if element == "covers":
        rows = d.lower(4 if intro else 3 + round(2 * strength))
        covers(d, rows, share=1.0 if intro else 0.5 + 0.4 * strength)
    elif element == "double_covers":
        covers(d, d.lower(3), double=True, share=1.0 if intro else 0.4 + 0.4 * strength)
    elif element == "ice":
        mid = d.h // 2
        rows = range(mid - 1, mid + 2) if intro else d.lower(5)
        n = 15 if intro else 6 + round(10 * strength)
        cells = d.cells(rows=rows, cols=d.middle_cols(5)) if intro else scatter(d, n, rows)
        for c, r in cells:
            if "i" not in d.marks[r][c]:
                d.marks[r][c] += "i"
        d.target(68, len(cells), "ice")
    elif element == "locks":
        n = 8 if intro else 4 + round(7 * strength)
        cells = scatter(d, n, range(2, d.h - 1), mark="k")
        d.target(69, len(cells), "locks")
    elif element == "rocks":
        cols = d.middle_cols(7) if intro else d.side_columns(3 + round(4 * strength))
        n = floor(d, 30, 1 if intro else 1 + round(strength), cols)
        d.target(31, n, "rocks")
    elif element == "blocks":
        cols = range(d.w) if intro else d.side_columns(3 + round(5 * strength))
        n = floor(d, 26, 2 if intro else 1 + round(strength), cols)
        d.target(25, n, "blocks")
    elif element == "chocolate":
        cols = d.middle_cols(5) if intro else d.side_columns(2 + round(3 * strength))
        n = floor(d, 43, 1 if intro else 1 + round(strength), cols)
        d.props["is_chocolate"] = "0"
        d.target(42, n - 1 if n > 2 else n, "chocolate")
    elif element == "chocolate_machines":
        # A machine in the corner-most column with room, chocolate in the next two.
        open_cols = [c for c in range(d.w) if d.column_bottom(c) is not None and d.free(c, d.column_bottom(c))]
        open_cols.sort(key=lambda c: min(c, d.w - 1 - c))
        if open_cols:
            machine = open_cols[0]
            floor(d, 42, 1, [machine])
            near = sorted(open_cols[1:], key=lambda c: abs(c - machine))[:2]
            n = floor(d, 43, 1, near)
            d.props["is_chocolate"] = "0"
            d.target(42, n + 4, "chocolate")
    elif element == "lollipops":
        n = 6 if intro else 3 + round(5 * strength)
        cells = scatter(d, n, range(1, d.h - 1), element_id=15)
        d.target(14, len(cells), "lollipops")
    elif element == "double_lollipops":
        n = 5 if intro else 3 + round(4 * strength)
        cells = scatter(d, n, range(1, d.h - 1), element_id=29)
        d.target(14, len(cells), "lollipops")
    elif element == "seeds":
        cols = [c for c in (d.w // 2 - 2, d.w // 2, d.w // 2 + 2)] if intro else d.side_columns(2 + round(3 * strength))
        n = floor(d, 33, 1, cols)
        d.target(20, n, "seeds")
    elif element == "coloured_blocks":
        colour = rng.randint(1, 5)
        cols = d.middle_cols(7) if intro else d.side_columns(3 + round(4 * strength))
        n = floor(d, 35 + colour, 1 if intro else 1 + round(strength), cols)
        d.target(24, n, "coloured_blocks")
    elif element == "burrowing_monsters":
        n = 3 if intro else 2 + round(3 * strength)
        cells = scatter(d, n, range(2, d.h - 2), mark="w")
        d.target(15, len(cells), "burrowing")
    elif element == "time_bombs":
        colour = rng.randint(1, 5)
        n = 3 if intro else 2 + round(3 * strength)
        count = 14 if intro else 13 - round(4 * strength)
        cells = scatter(d, n, range(2, min(6, d.h - 1)), element_id=43 + colour)
        for c, r in cells:
            d.marks[r][c] += f"t{count}"
        probs = ["0"] * 6
        probs[colour - 1] = "10"
        d.props.update({"drop_timer_count": str(count), "max_timer_count": str(n), "drop_timer_prob": ",".join(probs)})
        d.target(42 + colour, n + (2 if not intro else 1), "time_bombs")
    elif element == "monsters":
        colour = rng.randint(1, 5)
        n = 2 if intro else 2 + round(2 * strength)
        cols = [2, d.w - 3] if intro else d.side_columns(n)
        cells = []
        for c in cols:
            r = d.column_bottom(c)
            if r is not None and d.free(c, r):
                d.base[r][c] = str(8 + colour)
                cells.append((c, r))
        if not cells:
            return  # no column had room at its foot
        probs = ["0"] * 6
        probs[colour - 1] = "10"
        d.props.update({
            "init_monsters_pos": ";".join(f"{d.board_row(r)},{c}" for c, r in cells),
            "monster_colors": str(colour - 1),
            "drop_monster_prob": ",".join(probs), "max_monster_count": str(len(cells)),
        })
        d.target(7 + colour, len(cells) + 2, "monsters")
    elif element == "baskets":
        colour = rng.randint(1, 5)
        n = 2 if intro else 2 + round(2 * strength)
        cells = scatter(d, n, range(1, 4), element_id=72 + colour)
        probs = ["0"] * 6
        probs[colour - 1] = "10"
        d.props.update({"drop_basket_prob": ",".join(probs), "max_basket_count": "2"})
        d.target(71 + colour, len(cells) + 1, "baskets")
    elif element == "vines":
        cols = [2, d.w - 3] if intro else d.side_columns(2)
        for c in cols:
            bottom = d.column_bottom(c)
            if bottom is None or not d.free(c, bottom):
                continue
            d.base[bottom][c] = "68"
            height = 2
            for k in range(1, height + 1):
                r = bottom - k
                if d.free(c, r):
                    d.marks[r][c] += "W" if k == height else "v"
        d.props["is_vine"] = "1"
    elif element == "portals":
        mid = d.w // 2
        cols = list(range(mid - 2, mid + 3)) if intro else rng.choice(
            [[mid - 2, mid, mid + 2], [mid - 1, mid + 1], [1, 2, d.w - 3, d.w - 2], list(range(1, d.w - 1, 2))])
        d.portal_gap(cols)  # never column 0: an entrance there feeds nothing
    elif element == "belts":
        row = 1
        straight = [[c, row] for c in range(d.w) if d.playable(c, d.h - 1 - row)]
        if intro or rng.random() < 0.5 or len(straight) < d.w:
            cx, cy = d.w // 2, d.h // 2
            ring = [(cx - 1, cy - 1), (cx, cy - 1), (cx + 1, cy - 1), (cx + 1, cy), (cx + 1, cy + 1), (cx, cy + 1),
                    (cx - 1, cy + 1), (cx - 1, cy)]
            if all(d.playable(c, d.h - 1 - r) for c, r in ring):
                d.belts.append([[c, r] for c, r in ring])
        else:
            d.belts.append(straight)
    elif element == "cakes":
        exits = [2, d.w - 3] if intro else [rng.randint(1, 3), rng.randint(d.w - 4, d.w - 2)]
        d.cut_exit_row(exits)
        # Each cake starts at the top of an exit's column, so it shows the way out as it falls.
        top = []
        for c in exits:
            free = [r for r in range(0, 3) if d.free(c, r)]
            if free:
                top.append((c, free[0]))
        for c, r in top:
            d.base[r][c] = "17"
        d.props.update({
            "init_cake_index_pos": ";".join(f"0,{d.board_row(r)},{c}" for c, r in top),
            "drop_cake_prob": "10,0,0,0", "max_cake_count": "2",
        })
        d.target(16, len(top) + (1 if intro else 2), "cakes")
    elif element == "small_sweets":
        d.props["_small"] = "1"
        d.target(7, 15 if intro else 12 + round(10 * strength), "small_sweets")
    else:
        raise ValueError(f"no layout for element '{element}'")


def floor(d, element_id, height, cols):
    """Blocks stacked from the bottom of each given column, so no empty cell waits under one."""
    placed = 0
    for c in cols:
        bottom = d.column_bottom(c)
        if bottom is None:
            continue
        for r in range(bottom, max(bottom - height, -1), -1):
            if not d.free(c, r):
                break
            d.base[r][c] = str(element_id)
            placed += 1
    return placed


def scatter(d, count, rows, mark=None, element_id=None):
    pool = d.cells(rows=rows)
    d.rng.shuffle(pool)
    chosen = pool[:count]
    for c, r in chosen:
        if mark:
            d.marks[r][c] += mark
        if element_id is not None:
            d.base[r][c] = str(element_id)
    return chosen


def covers(d, rows, double=False, share=1.0):
    cells = [(c, r) for r in rows for c in range(d.w) if d.playable(c, r) and "c" not in d.marks[r][c]
             and "C" not in d.marks[r][c] and not d.base[r][c].isdigit()]
    if share < 1.0:
        d.rng.shuffle(cells)
        cells = cells[:max(4, int(len(cells) * share))]
    for c, r in cells:
        d.marks[r][c] += "C" if double else "c"
    d.target(26, len(cells), "covers")
    return len(cells)


def piece_target(d, rate, colours, count_scale=1.0):
    colour = d.rng.randint(1, colours)
    amount = round((18 + 22 * (1 - rate)) * count_scale)
    d.target(colour - 1, amount, "pieces")


def moves_for(effort, rate, least=MIN_MOVES):
    factor = 0.75 + 0.9 * rate
    return max(least, min(MAX_MOVES, round(effort * factor + 6)))


# --- levels 1 to 5: fixed patterns that show how each special is made -----------------------

TEACH_PATTERNS = {
    # level: (cells {(col, board row): token}, targets, the swap that shows it: col, row, dir)
    # Level 1's pattern fills the cells its tutorial leaves clear (help.xml): the hand swaps
    # (4,3) up into (4,4), lining up the three reds of row 4.
    1: ({(3, 4): "1", (4, 4): "2", (5, 4): "1", (3, 3): "3", (4, 3): "1", (5, 3): "4"}, [[0, 15], [1, 15]],
        (4, 3, 1)),
    2: ({(2, 0): "1", (3, 0): "1", (4, 0): "3", (5, 0): "1", (4, 1): "1"}, [[21, 2], [0, 20]], (4, 1, 2)),
    3: ({(2, 0): "2", (3, 0): "2", (4, 0): "5", (5, 0): "2", (4, 1): "2", (4, 2): "2"}, [[22, 2], [1, 20]],
        (5, 0, 3)),
    4: ({(2, 0): "4", (3, 0): "4", (4, 0): "1", (5, 0): "4", (6, 0): "4", (4, 1): "4"}, [[23, 1], [3, 25]],
        (4, 1, 2)),
    5: ({(3, 0): "50", (4, 0): "54", (3, 1): "3", (4, 1): "5"}, [[2, 25], [4, 25]], (3, 0, 4)),
}


def teach_level(level, rate):
    d = Draft(level, shapes.corners_text(9, 9, 1), random.Random(level))
    cells, targets, swap = TEACH_PATTERNS[level]
    for (c, row), tok in cells.items():
        d.base[d.h - 1 - row][c] = tok
    d.targets = [list(t) for t in targets]
    d.note = "teaches " + ["", "lines of three (no specials on level 1)", "line blasters: a line of four",
                           "bombs: crossing lines", "colour wipes: a line of five",
                           "combinations: swap two specials together"][level]
    d.note += f"; shown by the swap from ({swap[0]},{swap[1]}) direction {swap[2]}"
    moves = {1: 25, 2: 25, 3: 25, 4: 28, 5: 28}[level]
    return d, moves, [10, 10, 10, 10, 10]


# --- showpieces: every tenth level, drawn by hand ---------------------------------------------

ART_TOKENS = {"#": ".", "_": "_", "c": ".c", "C": ".C", "i": ".i", "k": ".k", "w": ".w", "r": "30", "b": "26",
              "h": "43", "M": "42", "l": "15", "L": "29", "s": "33", "S": "68", "v": ".v", "W": ".W", "e": "_e",
              "K": "17"}
ART_TARGETS = {"c": (26, "covers"), "C": (26, "covers"), "i": (68, "ice"), "k": (69, "locks"), "w": (15, "burrowing"),
               "r": (31, "rocks"), "b": (25, "blocks"), "l": (14, "lollipops"), "L": (14, "lollipops"),
               "s": (20, "seeds"), "g": (24, "coloured_blocks")}


def showpiece_level(level, rate):
    piece = SHOWPIECES[level]
    art = piece["art"]
    rng = random.Random(level * 104729)
    d = Draft(level, ["".join("_" if ch in "_e" else "#" for ch in row) for row in art], rng)
    d.note = f"showpiece: {piece['note']}"
    colour = rng.randint(1, 5)
    choc, timers, monsters, cakes, baskets = 0, [], [], [], 0
    for r, row in enumerate(art):
        for c, ch in enumerate(row):
            if ch.isdigit():
                d.marks[r][c] += f"p{ch}"
            elif ch in PORTAL_EXITS:
                d.marks[r][c] += f"q{PORTAL_EXITS[ch]}"
            elif ch == "g":
                d.base[r][c] = str(35 + colour)
            elif ch == "T":
                d.base[r][c] = str(43 + colour)
                d.marks[r][c] += "t12"
                timers.append((c, r))
            elif ch == "m":
                d.base[r][c] = str(8 + colour)
                monsters.append((c, r))
            elif ch == "B":
                d.base[r][c] = str(72 + colour)
                baskets += 1
            elif ch in ART_TOKENS:
                m = re.match(r"^(_|\.|\d+)(.*)$", ART_TOKENS[ch])
                d.base[r][c], d.marks[r][c] = m.group(1), m.group(2)
            if ch == "h":
                choc += 1
            if ch == "K":
                cakes.append((c, r))
            if ch in ART_TARGETS:
                kind, effort = ART_TARGETS[ch]
                d.target(kind, 1, effort)
    if choc or any(ch == "M" for row in art for ch in row):
        d.props["is_chocolate"] = "0"
        d.target(42, max(1, choc - 1) + (4 if any("M" in row for row in art) else 0), "chocolate")
    probs = ["0"] * 6
    probs[colour - 1] = "10"
    if timers:
        d.props.update({"drop_timer_count": "12", "max_timer_count": str(len(timers)), "drop_timer_prob": ",".join(probs)})
        d.target(42 + colour, len(timers), "time_bombs")
    if monsters:
        d.props.update({"init_monsters_pos": ";".join(f"{d.board_row(r)},{c}" for c, r in monsters),
                        "monster_colors": str(colour - 1), "drop_monster_prob": ",".join(probs),
                        "max_monster_count": str(len(monsters))})
        d.target(7 + colour, len(monsters) + 2, "monsters")
    if baskets:
        d.props.update({"drop_basket_prob": ",".join(probs), "max_basket_count": "2"})
        d.target(71 + colour, baskets + 1, "baskets")
    if cakes:
        d.props.update({"init_cake_index_pos": ";".join(f"0,{d.board_row(r)},{c}" for c, r in cakes),
                        "drop_cake_prob": "10,0,0,0", "max_cake_count": "2"})
        d.target(16, len(cakes) + 2, "cakes")
    if any(ch in "vW" for row in art for ch in row):
        d.props["is_vine"] = "1"
    if "belt_loop" in piece:
        c0, r0, c1, r1 = piece["belt_loop"]
        ring = [[c, r0] for c in range(c0, c1 + 1)] + [[c1, r] for r in range(r0 + 1, r1 + 1)] + \
               [[c, r1] for c in range(c1 - 1, c0 - 1, -1)] + [[c0, r] for r in range(r1 - 1, r0, -1)]
        d.belts.append(ring)
    colours = 5 if rate >= 0.55 else 6
    if len(d.targets) < 2:
        piece_target(d, rate, colours, 0.6)
    weights = [10] * colours
    if piece.get("small"):
        weights = (weights + [0] * 7)[:7] + [6]
        d.target(7, 14, "small_sweets")
    return d, weights


# --- every level --------------------------------------------------------------------------------

def suits(shape, chosen):
    """Whether a shape leaves room for the board-wide elements chosen: cakes need a wide bottom
    row to cut exits from, portals a gap row across the middle, belts a whole 3 by 3 centre."""
    h, w = len(shape), len(shape[0])
    if ("cakes" in chosen or "portals" in chosen) and (w < 8 or h < 8 or shape[-1].count("#") < w - 2):
        return False
    if "portals" in chosen:
        if sum(shape[h // 2 - 1][c] == shape[h // 2 + 1][c] == "#" for c in range(1, w)) < 3:
            return False
        # Either side of the gap plays as a board of its own: a small one too often offers no
        # swap at all and the level keeps reshuffling.
        if min(sum(row.count("#") for row in shape[: h // 2]), sum(row.count("#") for row in shape[h // 2 + 1:])) \
                < PORTAL_SIDE_CELLS:
            return False
    if "belts" in chosen:
        cx, cy = w // 2, h // 2
        if any(shape[r][c] != "#" for r in range(cy - 1, cy + 2) for c in range(cx - 1, cx + 2)):
            return False
    return True


def shape_order():
    """The library's shapes in a fixed shuffled order; levels take them in turn. The plain boards
    of the teaching and introduction levels are left out, so they are not used again."""
    lib = shapes.library()
    names = sorted(n for n in lib if n not in PLAIN + PLAIN_LAYOUT + ["corners 9x9 1"])
    random.Random(2027).shuffle(names)
    return names, lib


def draft_level(level, schedule, curve, strength=None):
    rate = curve["win_rate"][str(level)]
    if level in TEACH_PATTERNS:
        d, moves, weights = teach_level(level, rate)
        return finish(d, moves, weights, schedule, rate)
    if level in SHOWPIECES:
        d, weights = showpiece_level(level, rate)
        return finish(d, moves_for(d.effort, rate), weights, schedule, rate)

    rng = random.Random(level * 7919)
    intros = {e["level"]: e["element"] for e in schedule["elements"]}
    unlocks = {u["level"]: u for u in schedule["booster_unlocks"]}
    bosses = {b["level"]: b for b in schedule["boss_levels"]}
    met = [e["element"] for e in schedule["elements"] if e["level"] <= level]
    intro = intros.get(level)
    names, lib = shape_order()
    colours = 5 if (rate >= 0.55 or level < 30) else 6
    if strength is None:
        strength = min(1.0, level / 120) * (0.6 + 0.8 * (1 - rate))
    strength = max(0.0, min(1.0, strength))

    if intro:
        # Plain boards, in turn, so the new element is what the player looks at.
        plain = PLAIN_LAYOUT if intro in LAYOUT else PLAIN
        order = [e["level"] for e in schedule["elements"]]
        shape = lib[plain[order.index(level) % len(plain)]]
        d = Draft(level, shape, rng)
        d.shape_name = "plain"
        add_element(d, intro, 0.0, intro=True)
        d.note = f"introduces {intro.replace('_', ' ')}: first met here, laid out plainly"
        if intro in ("portals", "vines", "belts"):
            piece_target(d, rate, colours)
        weights = [10] * colours
        if d.props.pop("_small", None):
            weights = (weights + [0] * 7)[:7] + [6]
        return finish(d, moves_for(d.effort, rate, INTRO_MIN_MOVES), weights, schedule, rate, strength)

    newest = next((e for e in reversed(schedule["elements"]) if e["level"] <= level), None)
    chosen = []
    if level in unlocks:
        if met:
            chosen.append(met[-1])
    else:
        # Practise the newest element for a few levels, then mix what has been met.
        if newest and level - newest["level"] <= 4:
            chosen.append(newest["element"])
        count = 1 if level < 40 else 2 if level < 100 else 3
        if level in bosses:
            count += 1
        pool = [e for e in met if e not in chosen]
        rng.shuffle(pool)
        for e in pool:
            if len(chosen) >= count:
                break
            if e in LAYOUT and any(x in LAYOUT for x in chosen):
                continue
            chosen.append(e)
    # Layout elements first, so the others are placed on the final shape.
    chosen.sort(key=lambda e: 0 if e in LAYOUT else 1)
    # The shape: the library in turn, skipping shapes that do not suit the chosen elements.
    k = level
    while True:
        name = names[k % len(names)]
        shape = lib[name]
        if suits(shape, chosen):
            break
        k += 7
    d = Draft(level, shape, rng)
    d.shape_name = name
    for e in chosen:
        add_element(d, e, strength, intro=False)
    if sum(d.playable(c, r) for r in range(d.h) for c in range(d.w)) < 56:
        colours = 5  # a small board with six colours too often offers no swap at all
    if level in bosses:
        forbidden = set()
        element = int(bosses[level]["boss_mode"].split(",")[0])
        for i in METEOR_CHAIN[element]:
            forbidden.add(i - 1)
        d.targets = [t for t in d.targets if t[0] not in forbidden]
    if not d.targets or rng.random() < 0.5 or any(e in ("portals", "vines", "belts") for e in chosen):
        piece_target(d, rate, colours, 0.7 if d.targets else 1.0)
    if level in bosses:
        d.note = f"boss level, the climax of its stretch: the meteor turns a piece into a {bosses[level]['meteor']} every few moves; "
    elif level in unlocks:
        d.note = f"unlocks {unlocks[level]['booster']}; no new element; "
    d.note += ("practises " + ", ".join(e.replace("_", " ") for e in chosen)) if chosen else "pieces only"
    d.targets = d.targets[:5]
    weights = [10] * colours
    if d.props.pop("_small", None):
        weights = (weights + [0] * 7)[:7] + [6]  # id 8: small sweets that merge in threes
    return finish(d, moves_for(d.effort, rate), weights, schedule, rate, strength)


def finish(d, moves, weights, schedule, rate, strength=None):
    recipe = {"level": d.level, "note": d.note, "designed_win_rate": rate, "moves": moves, "weights": weights,
              "targets": d.targets, "board": [" ".join(d.token(c, r) for c in range(d.w)) for r in range(d.h)]}
    if strength is not None:
        recipe["strength"] = round(strength, 3)
    for u in schedule["booster_unlocks"]:
        if u["level"] == d.level:
            recipe["unlock_booster"] = u["unlock_booster"]
    for b in schedule["boss_levels"]:
        if b["level"] == d.level:
            recipe["boss_mode"] = b["boss_mode"]
    if d.belts:
        recipe["belts"] = d.belts
    if d.props:
        recipe["properties"] = d.props
    return recipe


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("levels", nargs="*", help="level numbers or ranges (default 1-200)")
    parser.add_argument("--force", action="store_true", help="overwrite existing recipes")
    args = parser.parse_args(argv)
    schedule, curve = load_json("schedule.json"), load_json("curve.json")
    numbers = levelgen.level_numbers(args.levels) if args.levels else range(1, 201)
    written = 0
    for n in numbers:
        if not args.force and os.path.exists(levelgen.recipe_path(n)):
            continue
        levelgen.write_recipe(draft_level(n, schedule, curve))
        written += 1
    print(f"draft: wrote {written} recipes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
