#!/usr/bin/env python3
"""Checks of the level tools: the level files are what their recipes make, the recipes follow the
mechanic schedule, the designed curve keeps its rules, the recipe format reads as documented, and
the Tiled check catches a level that draws empty."""
import json
import os
import re
import shutil
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import draft  # noqa: E402
import levelgen  # noqa: E402
import render_levels  # noqa: E402
import shapes  # noqa: E402



def load_json(name):
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        return json.load(f)


SCHEDULE = load_json("schedule.json")
CURVE = {int(k): v for k, v in load_json("curve.json")["win_rate"].items()}

# Which schedule element a cell token shows.
FAMILY_OF_ID = {27: "covers", 28: "double_covers", 30: "rocks", 25: "blocks", 26: "blocks", 17: "cakes",
                43: "chocolate", 15: "lollipops", 33: "seeds", 42: "chocolate_machines", 29: "double_lollipops",
                68: "vines"}
FAMILY_OF_ID.update({i: "monsters" for i in range(9, 15)})
FAMILY_OF_ID.update({i: "time_bombs" for i in range(44, 50)})
FAMILY_OF_ID.update({i: "coloured_blocks" for i in range(36, 42)})
FAMILY_OF_ID.update({i: "baskets" for i in range(73, 79)})
FAMILY_OF_MARK = {"c": "covers", "C": "double_covers", "i": "ice", "k": "locks", "w": "burrowing_monsters",
                  "v": "vines", "W": "vines", "e": "cakes", "p": "portals", "q": "portals"}


def families(recipe):
    found = set()
    for row in recipe["board"]:
        for token in row.split():
            m = re.match(r"^(_|\.|\d+)(.*)$", token)
            if m.group(1).isdigit() and int(m.group(1)) in FAMILY_OF_ID:
                found.add(FAMILY_OF_ID[int(m.group(1))])
            for mark in re.findall(r"[cCikwvWe]|[pq]\d+", m.group(2)):
                found.add(FAMILY_OF_MARK[mark[0]])
    if recipe.get("belts"):
        found.add("belts")
    if len(recipe["weights"]) >= 8 and recipe["weights"][7] > 0:
        found.add("small_sweets")
    return found


def recipes():
    return {n: levelgen.load_recipe(n) for n in range(1, 201)}


def properties(tmx):
    return {p.get("name"): p.get("value") for p in ET.fromstring(tmx).find("properties")}


class LevelFiles(unittest.TestCase):
    def test_every_level_file_is_what_its_recipe_makes(self):
        stale = []
        for n in range(1, 201):
            with open(os.path.join(levelgen.LEVELS, f"{n}.tmx"), encoding="utf-8") as f:
                if f.read() != levelgen.tmx_text(levelgen.load_recipe(n)):
                    stale.append(n)
        self.assertEqual(stale, [], "run tools/levelgen/levelgen.py and commit the level files")

    def test_every_layer_is_saved_visible(self):
        for n in (1, 19, 21, 48, 200):
            root = ET.parse(os.path.join(levelgen.LEVELS, f"{n}.tmx")).getroot()
            self.assertTrue(all(layer.get("visible") != "0" for layer in root.findall("layer")), n)


class Schedule(unittest.TestCase):
    def setUp(self):
        self.recipes = recipes()

    def test_each_element_is_first_met_alone_on_its_introduction_level(self):
        intro = {e["element"]: e["level"] for e in SCHEDULE["elements"]}
        for element, level in intro.items():
            with self.subTest(element):
                shown = families(self.recipes[level])
                expected = {element} | ({"chocolate"} if element == "chocolate_machines" else set())
                self.assertEqual(shown, expected, f"level {level}")
                for earlier in range(1, level):
                    self.assertNotIn(element, families(self.recipes[earlier]), f"{element} already on level {earlier}")

    def test_levels_one_to_five_show_no_obstacle_and_target_what_they_teach(self):
        expected_kinds = {2: 21, 3: 22, 4: 23}
        for n in range(1, 6):
            self.assertEqual(families(self.recipes[n]), set(), n)
            if n in expected_kinds:
                self.assertIn(expected_kinds[n], [k for k, _ in self.recipes[n]["targets"]], n)
        self.assertFalse(any(k in (21, 22, 23) for k, _ in self.recipes[1]["targets"]), "level 1 makes no specials")

    def test_booster_unlocks(self):
        unlocks = {n: r["unlock_booster"] for n, r in self.recipes.items() if "unlock_booster" in r}
        in_game = {n: u for n, u in unlocks.items() if int(u.split(",")[0]) >= 3}
        self.assertEqual(sorted(in_game), [9, 12, 18, 20, 25])
        self.assertEqual([int(in_game[n].split(",")[0]) for n in (9, 12, 18, 20, 25)], [3, 4, 5, 6, 7])
        # Pre-level boosters 1 and 2 are presented while still locked (unlocked past levels 11 and 14).
        self.assertEqual(unlocks[11].split(",")[0], "1")
        self.assertEqual(unlocks[14].split(",")[0], "2")
        self.assertTrue(all(int(u.split(",")[1]) > 0 for u in unlocks.values()))
        intro_levels = {e["level"] for e in SCHEDULE["elements"]}
        self.assertFalse(intro_levels & set(unlocks), "an unlock level introduces no element")

    def test_boss_levels_carry_a_meteor_of_an_element_met_that_no_target_counts(self):
        bosses = sorted(n for n, r in self.recipes.items() if "boss_mode" in r)
        self.assertEqual(bosses, list(range(15, 200, 20)))
        met = {}
        for e in SCHEDULE["elements"]:
            met[e["level"]] = e["element"]
        for n in bosses:
            element, period = map(int, self.recipes[n]["boss_mode"].split(","))
            self.assertGreater(period, 0)
            self.assertIn(element, draft.METEOR_CHAIN, n)
            family = FAMILY_OF_ID[element]
            intro = next(e["level"] for e in SCHEDULE["elements"] if e["element"] == family)
            self.assertLess(intro, n, f"level {n}: its meteor makes {family}, first met on {intro}")
            kinds = {k for k, _ in self.recipes[n]["targets"]}
            for made in draft.METEOR_CHAIN[element]:
                self.assertNotIn(made - 1, kinds, f"level {n}: the meteor's {made} would count for a target")

    def test_each_boss_level_is_the_hardest_of_its_stretch(self):
        for n in range(15, 200, 20):
            self.assertLess(CURVE[n], CURVE[n - 1], n)
            self.assertLess(CURVE[n], CURVE[n + 1], n)
            self.assertEqual(CURVE[n], min(CURVE[k] for k in range(n - 9 if n > 15 else 11, n + 1)), n)

    def test_new_elements_arrive_every_eight_to_ten_levels_until_near_the_end(self):
        levels = [e["level"] for e in SCHEDULE["elements"]]
        basics = [l for l in levels if l <= 15]
        later = [l for l in levels if l > 15]
        self.assertEqual(levels, sorted(levels))
        self.assertTrue(basics and later[0] - basics[-1] <= 10, (basics, later))
        self.assertTrue(all(8 <= b - a <= 10 for a, b in zip(later, later[1:])), later)
        self.assertGreaterEqual(later[-1], 180)

    def test_each_introduction_is_easy_roomy_targets_its_element_and_the_element_returns(self):
        collectable = {e["element"]: e.get("target_kind") for e in SCHEDULE["elements"]}
        for e in SCHEDULE["elements"]:
            n, element = e["level"], e["element"]
            with self.subTest(element):
                recipe = self.recipes[n]
                self.assertGreaterEqual(recipe["moves"], 15, n)
                if n > 15:
                    self.assertGreater(CURVE[n], CURVE[n - 1], f"level {n} starts its stretch, the easy top")
                kind = collectable[element]
                if kind is not None and element not in ("small_sweets",):
                    kinds = [k for k, _ in recipe["targets"]]
                    self.assertTrue(any(k == kind or (element == "time_bombs" and 43 <= k <= 48)
                                        or (element == "monsters" and 8 <= k <= 13)
                                        or (element == "baskets" and 72 <= k <= 77)
                                        or (element == "chocolate_machines" and k == 42)
                                        or (element == "double_lollipops" and k == 14)
                                        or (element == "seeds" and k == 20) for k in kinds), (n, kinds))
                back = [m for m in range(n + 1, min(n + 16, 201)) if element in families(self.recipes[m])]
                self.assertTrue(back and back[0] <= n + 5, f"{element} back within 5 levels of {n}: {back}")
                self.assertGreaterEqual(len(back), 2, f"{element} back again within 15 levels of {n}")


class Boards(unittest.TestCase):
    def setUp(self):
        self.recipes = recipes()

    def masks(self):
        out = {}
        for n, r in self.recipes.items():
            grid = levelgen.parse_board(r)
            out[n] = tuple("".join("#" if cell["playable"] else "_" for cell in row) for row in grid)
        return out

    def test_many_shapes_none_used_often(self):
        uses = {}
        for n, mask in self.masks().items():
            uses.setdefault(mask, []).append(n)
        self.assertGreaterEqual(len(uses), 60)
        worst = max(uses.values(), key=len)
        self.assertLessEqual(len(worst), 8, f"one shape on levels {worst}")

    def test_boards_fit_the_screen_and_every_cell_fills(self):
        for n, mask in self.masks().items():
            with self.subTest(level=n):
                self.assertLessEqual(len(mask), 9)
                self.assertLessEqual(len(mask[0]), 9)
                # Exit rows and portal gaps are holes the pieces pass: judge the shape above the exits.
                recipe = self.recipes[n]
                portals = any("p" in t or "q" in t for row in recipe["board"] for t in row.split())
                cakes = any("e" in t for row in recipe["board"] for t in row.split())
                if not portals:
                    shape = list(mask[:-1]) if cakes else list(mask)
                    self.assertTrue(shapes.fills(shape), "\n".join(mask))

    def test_every_tenth_level_is_a_showpiece(self):
        for n in range(10, 201, 10):
            self.assertTrue(self.recipes[n]["note"].startswith("showpiece"), n)
            self.assertIn(n, draft.SHOWPIECES)

    def test_moves_stay_between_ten_and_forty_five_after_the_teaching_levels(self):
        for n in range(6, 201):
            self.assertTrue(10 <= self.recipes[n]["moves"] <= 45, (n, self.recipes[n]["moves"]))


    def test_a_portal_gap_leaves_a_roomy_board_either_side(self):
        # A narrow wedge above the gap plays as a tiny board of its own and keeps reshuffling.
        wedge = ["##_______", "####_____", "######___", "########_", "#########", "#########", "#########",
                 "#########"]
        full = ["#########"] * 9
        cases = [(wedge, ["portals"], False), (wedge, ["rocks"], True), (full, ["portals", "rocks"], True)]
        for shape, chosen, suits in cases:
            with self.subTest(shape=shape[0], chosen=chosen):
                self.assertEqual(draft.suits(shape, chosen), suits)

    def test_colour_targets_ask_for_colours_the_level_makes(self):
        # The refill makes only the colours with a weight: a target on any other never completes.
        for n, r in self.recipes.items():
            made = {k for k, w in enumerate(r["weights"][:6]) if w > 0}
            for kind, _ in r["targets"]:
                if kind < 6:
                    self.assertIn(kind, made, f"level {n}: target colour {kind} with weights {r['weights']}")

    def test_portals_never_form_a_ring(self):
        # Pieces only fall: every exit lies below its entrance, so a piece never comes back round.
        for n, r in self.recipes.items():
            grid = levelgen.parse_board(r)
            places = {}
            for file_row, row in enumerate(grid):
                for col, cell in enumerate(row):
                    if cell["channel"]:
                        places[cell["channel"]] = (col, len(grid) - 1 - file_row)
            for e in range(1, 17):
                if e in places or e + 16 in places:
                    self.assertIn(e, places, f"level {n}: exit {e} has no entrance")
                    self.assertIn(e + 16, places, f"level {n}: entrance {e} has no exit")
                    self.assertLess(places[e + 16][1], places[e][1], f"level {n}: exit {e} is not below its entrance")
                    self.assertNotEqual(places[e][0], 0, f"level {n}: an entrance in column 0 feeds nothing")


HELP_FILE = os.path.join(levelgen.ROOT, "assets", "Sugary_glen", "help.xml")


def cell_pairs(text):
    """The "|col,row|" cells of a tutorial step, row 0 at the bottom as the board counts."""
    return [tuple(map(int, part.split(","))) for part in text.split("|") if part]


def has_line(colour_at):
    """Whether three placed pieces of one colour stand in a row or column."""
    for (c, r), colour in colour_at.items():
        for dc, dr in ((1, 0), (0, 1)):
            if colour_at.get((c + dc, r + dr)) == colour and colour_at.get((c + 2 * dc, r + 2 * dr)) == colour:
                return True
    return False


class TutorialSwaps(unittest.TestCase):
    """A tutorial step whose hand demonstrates a swap stands on pieces its level places, so the
    demonstrated swap lines up three on every board the level deals."""

    def test_every_demonstrated_swap_lines_up_placed_pieces(self):
        steps = [(int(level.get("Level")), item) for level in ET.parse(HELP_FILE).getroot().iter("level")
                 for item in level.iter("item") if len(cell_pairs(item.get("ShowHandItems", ""))) >= 2]
        self.assertTrue(steps, "the tutorial demonstrates at least one swap")
        for level, item in steps:
            with self.subTest(level=level, step=item.get("HelpIndex")):
                grid = levelgen.parse_board(levelgen.load_recipe(level))
                height = len(grid)
                colour_at = {(c, height - 1 - fr): cell["jewel"] for fr, row in enumerate(grid)
                             for c, cell in enumerate(row) if cell["jewel"] is not None and cell["jewel"] <= 6}
                a, b = cell_pairs(item.get("ShowHandItems"))[:2]
                self.assertEqual(abs(a[0] - b[0]) + abs(a[1] - b[1]), 1, "the hand moves to a neighbour")
                shown = cell_pairs(item.get("ShowItems", ""))
                self.assertIn(a, shown)
                self.assertIn(b, shown)
                for cell in shown:
                    self.assertIn(cell, colour_at, f"cell {cell} is left clear but gets a random piece")
                self.assertFalse(has_line(colour_at), "no line stands before the swap")
                colour_at[a], colour_at[b] = colour_at[b], colour_at[a]
                self.assertTrue(has_line(colour_at), "the demonstrated swap lines up three")


class Curve(unittest.TestCase):
    def test_gentle_start_then_a_saw_tooth_that_never_drops_below_15_percent(self):
        self.assertEqual(sorted(CURVE), list(range(1, 201)))
        self.assertTrue(all(CURVE[n] > 0.90 for n in range(1, 11)))
        self.assertTrue(all(CURVE[n] >= 0.15 for n in CURVE))
        starts = [11] + list(range(16, 200, 10)) + [201]
        for start, end in zip(starts, starts[1:]):
            stretch = [CURVE[n] for n in range(start, end)]
            self.assertEqual(stretch[:-1], sorted(stretch[:-1], reverse=True), f"stretch from {start} falls")
            self.assertLess(stretch[-1], min(stretch[:-1]), f"level {end - 1} is the stretch's hardest")
            if end <= 200:
                self.assertGreater(CURVE[end], stretch[-1], f"level {end} starts easier again")
        self.assertGreater(CURVE[11], CURVE[191], "the curve drifts down")


class RecipeFormat(unittest.TestCase):
    RECIPE = {
        "level": 7, "moves": 20, "weights": [10, 10, 10], "targets": [[26, 2], [68, 1]],
        "board": [
            "_ _ 44t9",
            ".c _ .p1",
            "_ .q1 30C",
            "_e 3i 17",
        ],
        "belts": [[[1, 0], [2, 0]]],
    }

    def test_tokens_become_layers_with_the_board_turned_upright(self):
        text = levelgen.tmx_text(self.RECIPE)
        root = ET.fromstring(text)
        layers = {l.get("name"): [int(v) for v in l.find("data").text.replace("\n", "").split(",")]
                  for l in root.findall("layer")}
        first = {t.get("name"): int(t.get("firstgid")) for t in root.findall("tileset")}
        value = lambda layer, tileset, col, file_row: layers[layer][file_row * 3 + col] - first[tileset] + 1
        self.assertEqual(layers["blocks"][0:3], [0, 0, 1])
        self.assertEqual(value("jewels", "jewels", 2, 0), 44)
        self.assertEqual(value("jewels", "jewels", 2, 2), 30)
        self.assertEqual(value("covers", "covers", 0, 1), 1)
        self.assertEqual(value("covers", "covers", 2, 2), 2)
        self.assertEqual(value("masks", "masks", 1, 3), 1)
        self.assertEqual(value("channels", "channels", 2, 1), 1)
        self.assertEqual(value("channels", "channels", 1, 2), 17)
        self.assertEqual(value("symbol", "symbol", 0, 3), 1)
        self.assertEqual(value("belts", "belts", 1, 3), 4)  # travelling right
        props = properties(text)
        self.assertEqual(props["init_timer_count_pos"], "9,3,2")  # count, board row, column
        self.assertEqual(props["belts"], "1,0;2,0")
        self.assertEqual(props["target_index"], "26,68")
        self.assertEqual(props["target_count"], "2,1")
        self.assertEqual(props["ColorProbability"], "10,10,10")
        # Column 1's top cell is a portal exit fed through the portal, so it has no entry point.
        self.assertEqual(props["fall_point"], "0,2;2,3")

    def test_bad_recipes_are_refused_with_the_cell_named(self):
        cases = [
            (["x . ."], "row 1 col 0: cell token 'x'"),
            (["90 . ."], "element id 90 is outside 1 to 78"),
            ([". . .", ". ."], "board rows differ in length"),
            ([".p17 . ."], "portal number 17 is outside 1 to 16"),
        ]
        for board, message in cases:
            with self.subTest(message):
                with self.assertRaisesRegex(levelgen.RecipeError, re.escape(message)):
                    levelgen.tmx_text(dict(self.RECIPE, board=board, belts=[]))
        with self.assertRaisesRegex(levelgen.RecipeError, "are not neighbours"):
            levelgen.tmx_text(dict(self.RECIPE, belts=[[[0, 1], [2, 1]]]))

    def test_a_tuned_recipe_changes_only_its_moves_and_weights(self):
        with tempfile.TemporaryDirectory() as folder:
            levelgen.write_recipe(self.RECIPE, folder)
            tuned = levelgen.load_recipe(7, folder)
            self.assertEqual(tuned, self.RECIPE)
            tuned["moves"], tuned["weights"] = 17, [12, 10, 8]
            levelgen.write_recipe(tuned, folder)
            before, after = properties(levelgen.tmx_text(self.RECIPE)), properties(
                levelgen.tmx_text(levelgen.load_recipe(7, folder)))
            changed = {k for k in before if before[k] != after[k]}
            self.assertEqual(changed, {"moves", "ColorProbability"})
            with open(os.path.join(folder, "007.json"), encoding="utf-8") as f:
                self.assertIn('"moves": 17', f.read())


@unittest.skipUnless(shutil.which("tmxrasterizer"), "tmxrasterizer (Debian package tiled) is not installed")
class TiledRendering(unittest.TestCase):
    def test_a_level_with_a_hidden_layer_draws_empty_and_is_reported(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in os.listdir(levelgen.LEVELS):
                if name.endswith(".svg"):
                    shutil.copy(os.path.join(levelgen.LEVELS, name), folder)
            for n in (1, 6):
                shutil.copy(os.path.join(levelgen.LEVELS, f"{n}.tmx"), folder)
            self.assertEqual(render_levels.check(folder, None), 0)
            path = os.path.join(folder, "6.tmx")
            with open(path, encoding="utf-8") as f:
                text = f.read().replace('name="covers" width', 'name="covers" visible="0" width')
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            os.remove(os.path.join(folder, "jewel_tiles.svg"))
            self.assertEqual(render_levels.check(folder, None), 1)


if __name__ == "__main__":
    unittest.main()
