#!/usr/bin/env python3
"""Drafts the 200 level recipes from the mechanic schedule and the difficulty curve.

The recipes (tools/levelgen/recipes/NNN.json) are the levels' source; this draws a first version
of them: levels 1 to 5 by hand (fixed patterns that show each special being made, with the swap
that makes it), every introduction level with its new element alone and laid out plainly, the
levels after it practising it, and later levels mixing what has been met. Moves are first
guesses from the work the targets ask and the level's designed win rate; the tuner replaces them.

    python3 tools/levelgen/draft.py [--force] [LEVEL ...]

Without --force an existing recipe is left alone, so hand edits and tuned values survive.
"""
import argparse
import json
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import levelgen  # noqa: E402

W = H = 9  # every board is 9 by 9: nine columns of 87 units fill the phone's width

SHAPES = {
    "full": ["#########"] * 9,
    "corners": ["_#######_"] + ["#########"] * 7 + ["_#######_"],
    "diamond": ["__#####__", "_#######_"] + ["#########"] * 5 + ["_#######_", "__#####__"],
    "castle": ["#_#_#_#_#"] + ["#########"] * 8,
    "notch": ["###___###", "###___###"] + ["#########"] * 7,
    "pyramid": ["___###___", "__#####__", "_#######_"] + ["#########"] * 6,
    "towers": ["##_____##", "###___###"] + ["#########"] * 7,
    "bowl": ["#########"] * 6 + ["_#######_", "__#####__", "___###___"],
}
ORDINARY_SHAPES = ["full", "corners", "diamond", "castle", "notch", "pyramid", "towers", "bowl"]

# Rough moves each target unit takes a player; only a first guess for the tuner to correct.
EFFORT = {"pieces": 0.4, "covers": 0.5, "ice": 0.6, "locks": 0.6, "rocks": 1.0, "blocks": 0.6,
          "chocolate": 0.7, "lollipops": 0.9, "seeds": 1.4, "cakes": 3.5, "monsters": 1.2,
          "time_bombs": 1.0, "coloured_blocks": 1.0, "burrowing": 1.5, "baskets": 3.0, "blasters": 2.5,
          "bombs": 3.0, "wipes": 5.0, "small_sweets": 0.5}


def load_json(name):
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        return json.load(f)


class Draft:
    """A level being drawn: a 9 by 9 grid of cell tokens (file rows, top first)."""

    def __init__(self, level, shape, rng):
        self.level = level
        self.rng = rng
        self.base = [["." if ch == "#" else "_" for ch in row] for row in SHAPES[shape]]
        self.marks = [[""] * W for _ in range(H)]
        self.targets = []
        self.effort = 0.0
        self.props = {}
        self.belts = []
        self.note = ""

    # --- cells -------------------------------------------------------------------------------
    def playable(self, c, r):
        return 0 <= c < W and 0 <= r < H and self.base[r][c] != "_"

    def free(self, c, r):
        """A playable cell still holding a random piece with no mark."""
        return self.playable(c, r) and self.base[r][c] == "." and not self.marks[r][c]

    def cells(self, rows=range(H), cols=range(W), test=None):
        test = test or self.free
        return [(c, r) for r in rows for c in cols if test(c, r)]

    def column_bottom(self, c):
        """File row of the lowest playable cell of column c, or None."""
        for r in range(H - 1, -1, -1):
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
        return H - 1 - r

    # --- shapes that need a special layout --------------------------------------------------
    def cut_exit_row(self, exits):
        """Cakes leave through exit cells under the bottom row: the bottom file row becomes holes
        with the exit mark under the chosen columns."""
        for c in range(W):
            self.base[H - 1][c] = "_"
            self.marks[H - 1][c] = "e" if c in exits else ""

    def portal_gap(self, cols):
        """A gap across the middle that pieces cross through portals, straight down, so no ring can
        form: each entrance lies above its exit."""
        gap = 4
        for n, c in enumerate(cols, start=1):
            self.base[gap][c] = "_"
            self.marks[gap][c] = ""
            if self.playable(c, gap - 1):
                self.marks[gap - 1][c] += f"p{n}"
            if self.playable(c, gap + 1):
                self.marks[gap + 1][c] += f"q{n}"

    # --- elements ------------------------------------------------------------------------------
    def floor(self, element_id, height, cols, degrade_hits=1):
        """Blocks stacked from the bottom of each given column, so no empty cell waits under one."""
        placed = 0
        for c in cols:
            bottom = self.column_bottom(c)
            if bottom is None:
                continue
            for r in range(bottom, max(bottom - height, -1), -1):
                if not self.free(c, r):
                    break
                self.base[r][c] = str(element_id)
                placed += 1
        return placed

    def scatter(self, count, rows, mark=None, element_id=None):
        pool = self.cells(rows=rows)
        self.rng.shuffle(pool)
        chosen = pool[:count]
        for c, r in chosen:
            if mark:
                self.marks[r][c] += mark
            if element_id is not None:
                self.base[r][c] = str(element_id)
        return chosen

    def covers(self, rows, double=False, share=1.0):
        cells = [(c, r) for r in rows for c in range(W) if self.playable(c, r) and "c" not in self.marks[r][c]
                 and "C" not in self.marks[r][c] and not self.base[r][c].isdigit()]
        if share < 1.0:
            self.rng.shuffle(cells)
            cells = cells[:max(4, int(len(cells) * share))]
        for c, r in cells:
            self.marks[r][c] += "C" if double else "c"
        self.target(26, len(cells), "covers")
        return len(cells)


def side_columns(rng, n):
    cols = list(range(W))
    rng.shuffle(cols)
    return sorted(cols[:n])


def weights_for(rate, level, rng, colours=None):
    if colours is None:
        colours = 5 if rate >= 0.55 or level < 30 else 6
    return [10] * colours


def moves_for(effort, rate):
    factor = 0.75 + 0.9 * rate
    return max(12, min(45, round(effort * factor + 6)))


# --- what each element adds to a level ------------------------------------------------------

def add_element(d, element, strength, intro):
    """Adds one element to the draft. `strength` 0..1 grows the amount; `intro` lays it out
    plainly and alone."""
    rng = d.rng
    lower = range(H - 4, H)
    if element == "covers":
        d.covers(range(H - (4 if intro else 3 + round(2 * strength)), H), share=1.0 if intro else 0.8)
    elif element == "double_covers":
        d.covers(range(H - 3, H), double=True, share=1.0 if intro else 0.7)
    elif element == "ice":
        rows = range(3, 6) if intro else range(H - 5, H)
        n = 15 if intro else 8 + round(8 * strength)
        cells = d.cells(rows=rows, cols=range(2, 7)) if intro else d.scatter(n, rows)
        for c, r in cells:
            if "i" not in d.marks[r][c]:
                d.marks[r][c] += "i"
        d.target(68, len(cells), "ice")
    elif element == "locks":
        n = 8 if intro else 5 + round(6 * strength)
        cells = d.scatter(n, range(3, H - 1), mark="k")
        d.target(69, len(cells), "locks")
    elif element == "rocks":
        cols = range(1, 8) if intro else side_columns(rng, 3 + round(3 * strength))
        n = d.floor(30, 1 if intro else 1 + round(strength), cols)
        d.target(31, n, "rocks")
    elif element == "blocks":
        cols = range(W) if intro else side_columns(rng, 4 + round(4 * strength))
        n = d.floor(26, 2 if intro else 1 + round(strength), cols)
        d.target(25, n, "blocks")
    elif element == "chocolate":
        cols = range(2, 7) if intro else side_columns(rng, 2 + round(3 * strength))
        n = d.floor(43, 1 if intro else 1 + round(strength), cols)
        d.props["is_chocolate"] = "0"
        d.target(42, n - 1 if n > 2 else n, "chocolate")
    elif element == "chocolate_machines":
        # A machine in the corner-most column with room, chocolate in the next two.
        open_cols = [c for c in range(W) if d.column_bottom(c) is not None and d.free(c, d.column_bottom(c))]
        open_cols.sort(key=lambda c: min(c, W - 1 - c))
        if open_cols:
            machine = open_cols[0]
            d.floor(42, 1, [machine])
            near = sorted(open_cols[1:], key=lambda c: abs(c - machine))[:2]
            n = d.floor(43, 1, near)
            d.props["is_chocolate"] = "0"
            d.target(42, n + 4, "chocolate")
    elif element == "lollipops":
        n = 6 if intro else 4 + round(5 * strength)
        cells = d.scatter(n, range(2, H - 1), element_id=15)
        d.target(14, len(cells), "lollipops")
    elif element == "double_lollipops":
        n = 5 if intro else 3 + round(4 * strength)
        cells = d.scatter(n, range(2, H - 1), element_id=29)
        d.target(14, len(cells), "lollipops")
    elif element == "seeds":
        cols = [2, 4, 6] if intro else side_columns(rng, 2 + round(3 * strength))
        n = d.floor(33, 1, cols)
        d.target(20, n, "seeds")
    elif element == "coloured_blocks":
        colour = rng.randint(1, 5)
        cols = range(1, 8) if intro else side_columns(rng, 3 + round(4 * strength))
        n = d.floor(35 + colour, 1 if intro else 1 + round(strength), cols)
        d.target(24, n, "coloured_blocks")
    elif element == "burrowing_monsters":
        n = 3 if intro else 2 + round(3 * strength)
        cells = d.scatter(n, range(2, H - 2), mark="w")
        d.target(15, len(cells), "burrowing")
    elif element == "time_bombs":
        colour = rng.randint(1, 5)
        n = 3 if intro else 2 + round(3 * strength)
        count = 14 if intro else 12 - round(4 * strength)
        cells = d.scatter(n, range(2, 6), element_id=43 + colour)
        for c, r in cells:
            d.marks[r][c] += f"t{count}"
        probs = ["0"] * 6
        probs[colour - 1] = "10"
        d.props.update({"drop_timer_count": str(count), "max_timer_count": str(n), "drop_timer_prob": ",".join(probs)})
        d.target(42 + colour, n + (2 if not intro else 1), "time_bombs")
    elif element == "monsters":
        colour = rng.randint(1, 5)
        n = 2 if intro else 2 + round(2 * strength)
        cols = [2, 6] if intro else side_columns(rng, n)
        cells = []
        for c in cols:
            r = d.column_bottom(c)
            if r is not None and d.free(c, r):
                d.base[r][c] = str(8 + colour)
                cells.append((c, r))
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
        cells = d.scatter(n, range(1, 4), element_id=72 + colour)
        probs = ["0"] * 6
        probs[colour - 1] = "10"
        d.props.update({"drop_basket_prob": ",".join(probs), "max_basket_count": "2"})
        d.target(71 + colour, len(cells) + 1, "baskets")
    elif element == "vines":
        cols = [2, 6] if intro else side_columns(rng, 2)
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
        cols = [2, 3, 4, 5, 6] if intro else rng.choice([[2, 4, 6], [3, 5], [1, 2, 6, 7]])
        d.portal_gap(cols)  # never column 0: an entrance there feeds nothing
    elif element == "belts":
        row = 1
        straight = [[c, row] for c in range(W) if d.playable(c, H - 1 - row)]
        if intro or rng.random() < 0.5 or len(straight) < W:
            ring = [(3, 3), (4, 3), (5, 3), (5, 4), (5, 5), (4, 5), (3, 5), (3, 4)]
            d.belts.append([[c, r] for c, r in ring if d.playable(c, H - 1 - r)])
        else:
            d.belts.append(straight)
    elif element == "cakes":
        exits = [2, 6] if intro else [rng.randint(1, 3), rng.randint(5, 7)]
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


def piece_target(d, rate, colours, count_scale=1.0):
    colour = d.rng.randint(1, colours)
    amount = round((18 + 22 * (1 - rate)) * count_scale)
    d.target(colour - 1, amount, "pieces")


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
    d = Draft(level, "corners", random.Random(level))
    cells, targets, swap = TEACH_PATTERNS[level]
    for (c, row), tok in cells.items():
        d.base[H - 1 - row][c] = tok
    d.targets = [list(t) for t in targets]
    d.note = "teaches " + ["", "lines of three (no specials on level 1)", "line blasters: a line of four",
                           "bombs: crossing lines", "colour wipes: a line of five",
                           "combinations: swap two specials together"][level]
    d.note += f"; shown by the swap from ({swap[0]},{swap[1]}) direction {swap[2]}"
    moves = {1: 25, 2: 25, 3: 25, 4: 28, 5: 28}[level]
    return d, moves, [10, 10, 10, 10, 10]


# --- every level --------------------------------------------------------------------------------

def draft_level(level, schedule, curve):
    rate = curve["win_rate"][str(level)]
    if level in TEACH_PATTERNS:
        d, moves, weights = teach_level(level, rate)
        return finish(d, moves, weights, schedule, rate)

    rng = random.Random(level * 7919)
    intros = {e["level"]: e["element"] for e in schedule["elements"]}
    unlocks = {u["level"]: u for u in schedule["booster_unlocks"]}
    bosses = {b["level"]: b for b in schedule["boss_levels"]}
    met = [e["element"] for e in schedule["elements"] if e["level"] <= level]
    intro = intros.get(level)

    shape = rng.choice(ORDINARY_SHAPES) if level > 10 else rng.choice(["full", "corners", "diamond"])
    d = Draft(level, shape, rng)
    colours = 5 if (rate >= 0.55 or level < 30) else 6
    strength = min(1.0, level / 120) * (0.6 + 0.8 * (1 - rate))

    if intro:
        d = Draft(level, "full" if intro in ("portals", "cakes", "belts") else "corners", rng)
        add_element(d, intro, 0.0, intro=True)
        d.note = f"introduces {intro.replace('_', ' ')}: first met here, laid out plainly"
        if intro in ("portals", "vines", "belts"):
            piece_target(d, rate, colours)
    elif level in unlocks:
        d.note = f"unlocks {unlocks[level]['booster']}; no new element"
        recent = [e for e in met][-2:]
        for e in recent[-1:]:
            add_element(d, e, 0.2, intro=False)
        piece_target(d, rate, colours, 0.8)
    else:
        # Practise the newest element for a few levels, then mix what has been met.
        newest = next((e for e in reversed(schedule["elements"]) if e["level"] <= level), None)
        chosen = []
        if newest and level - newest["level"] <= 3:
            chosen.append(newest["element"])
        count = 1 if level < 40 else 2 if level < 100 else 3
        if level % 10 == 0:
            count += 1
        pool = [e for e in met if e not in chosen]
        rng.shuffle(pool)
        # Some elements need the whole board's layout; take at most one of them.
        layout = {"portals", "cakes", "belts"}
        for e in pool:
            if len(chosen) >= count:
                break
            if e in layout and any(x in layout for x in chosen):
                continue
            chosen.append(e)
        # Layout elements first, so the others are placed on the final shape.
        chosen.sort(key=lambda e: 0 if e in layout else 1)
        for e in chosen:
            add_element(d, e, strength, intro=False)
        if not d.targets or rng.random() < 0.5 or any(e in ("portals", "vines", "belts") for e in chosen):
            piece_target(d, rate, colours, 0.7 if d.targets else 1.0)
        if level in bosses:
            d.note = f"boss level: the meteor turns a piece into a {bosses[level]['meteor']} every few moves; "
        d.note += "practises " + ", ".join(e.replace("_", " ") for e in chosen) if chosen else "pieces only"

    d.targets = d.targets[:5]
    weights = weights_for(rate, level, rng, colours)
    if d.props.pop("_small", None):
        weights = (weights + [0] * 7)[:7] + [6]  # id 8: small sweets that merge in threes
    moves = moves_for(d.effort, rate)
    return finish(d, moves, weights, schedule, rate)


def finish(d, moves, weights, schedule, rate):
    recipe = {"level": d.level, "note": d.note, "designed_win_rate": rate, "moves": moves, "weights": weights,
              "targets": d.targets, "board": [" ".join(d.token(c, r) for c in range(W)) for r in range(H)]}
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
