#!/usr/bin/env python3
"""Checks of the tuner's steps: moves go the way the win rate needs, stay inside the moves already
found too few and too many, give up once no whole number is left between them, and the colour
weights move towards even for an easier level and away from it for a harder one, and target
amounts fall for an easier level and rise, for plain colours only, for a harder one; the knobs
turn in order (moves, targets, colours, layout); confirming blocks never meet the tuning block;
lottery levels are told apart."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tune  # noqa: E402


class NextMoves(unittest.TestCase):
    def test_moves_go_the_way_the_rate_needs(self):
        cases = [  # (tries, target, more moves wanted)
            ([(20, 0.40)], 0.80, True),
            ([(20, 0.95)], 0.50, False),
            ([(30, 0.20), (34, 0.40)], 0.70, True),
            ([(30, 0.90), (26, 0.80)], 0.50, False),
        ]
        for tries, target, more in cases:
            with self.subTest(tries=tries, target=target):
                moves = tune.next_moves(tries, target)
                self.assertIsNotNone(moves)
                self.assertEqual(moves > tries[-1][0], more)

    def test_stays_strictly_between_too_few_and_too_many(self):
        # 20 moves won too rarely, 30 too often: every guess lies between, whatever the slope says.
        for tries in ([(20, 0.10), (30, 0.99)], [(30, 0.99), (20, 0.10)], [(20, 0.49), (30, 0.51)]):
            with self.subTest(tries=tries):
                moves = tune.next_moves(tries, 0.5)
                self.assertTrue(20 < moves < 30, moves)

    def test_gives_up_when_no_moves_are_left_between(self):
        self.assertIsNone(tune.next_moves([(20, 0.40), (21, 0.62)], 0.50))

    def test_keeps_within_the_level_limits(self):
        self.assertEqual(tune.next_moves([(tune.MIN_MOVES + 1, 1.0)], 0.2), tune.MIN_MOVES)
        self.assertEqual(tune.next_moves([(tune.MAX_MOVES - 1, 0.0)], 0.9), tune.MAX_MOVES)
        self.assertIsNone(tune.next_moves([(tune.MAX_MOVES, 0.0)], 0.9))


class MovesCanHelp(unittest.TestCase):
    def test_only_when_running_out_of_moves_loses_most(self):
        def row(moves, monster, bomb, stuck=0):
            return {"fail_moves": str(moves), "fail_monster": str(monster), "fail_bomb": str(bomb),
                    "fail_stuck": str(stuck)}

        self.assertTrue(tune.moves_can_help(row(10, 2, 3)))
        self.assertFalse(tune.moves_can_help(row(2, 0, 18)))
        self.assertFalse(tune.moves_can_help(row(3, 4, 0)))


class EvenedWeights(unittest.TestCase):
    def spread(self, weights):
        mean = sum(weights) / len(weights)
        return sum(abs(w - mean) for w in weights)

    def test_easier_is_more_even_and_harder_less(self):
        weights = [20, 10, 10, 5, 5]
        easier = tune.evened_weights(weights, rate=0.3, target=0.6)
        harder = tune.evened_weights(weights, rate=0.9, target=0.6)
        self.assertLess(self.spread(easier), self.spread(weights))
        self.assertGreater(self.spread(harder), self.spread(weights))
        self.assertTrue(all(w >= 1 for w in easier + harder))

    def test_even_weights_cannot_get_easier(self):
        self.assertIsNone(tune.evened_weights([10, 10, 10, 10, 10], rate=0.3, target=0.6))
        self.assertIsNotNone(tune.evened_weights([10, 10, 10, 10, 10], rate=0.9, target=0.6))


class ScaledTargets(unittest.TestCase):
    def test_easier_asks_fewer_of_every_target_and_never_none(self):
        self.assertEqual(tune.scaled_targets([[3, 23], [11, 4], [42, 1]], rate=0.3, target=0.5),
                         [[3, 21], [11, 3], [42, 1]])

    def test_harder_asks_more_only_of_plain_colours(self):
        self.assertEqual(tune.scaled_targets([[3, 19], [14, 9], [74, 5]], rate=0.7, target=0.5),
                         [[3, 21], [14, 9], [74, 5]])
        self.assertIsNone(tune.scaled_targets([[14, 9]], rate=0.7, target=0.5))
        self.assertIsNone(tune.scaled_targets([[42, 1]], rate=0.3, target=0.5))


def sim_row(wins=50, plays=100, left=2.0, fail_moves=50, monster=0, bomb=0):
    return {"plays": str(plays), "wins": str(wins), "mean_moves_left": str(left), "fail_moves": str(fail_moves),
            "fail_monster": str(monster), "fail_bomb": str(bomb), "fail_stuck": "0", "reshuffles": "0"}


class Knobs(unittest.TestCase):
    def recipe(self, moves, targets=None, weights=None):
        return {"level": 40, "note": "practises rocks", "moves": moves, "targets": targets or [[31, 6], [2, 20]],
                "weights": weights or [10] * 5, "strength": 0.5, "board": ["."]}

    def test_moves_first_then_targets_then_colours_then_layout(self):
        drawn = []

        def redraw(n, strength):
            drawn.append(strength)
            return {"board": ["_"], "targets": [[31, 2]], "strength": strength}

        knobs = tune.Knobs(redraw)
        # Too hard with room for moves: moves.
        r = self.recipe(30)
        what, fresh = knobs.turn(40, r, [(30, 0.2)], 0.2, 0.6, sim_row())
        self.assertTrue(what.startswith("moves") and r["moves"] > 30 and not fresh)
        # Too hard at the most moves: fewer of each target.
        r = self.recipe(tune.MAX_MOVES)
        what, fresh = knobs.turn(40, r, [(tune.MAX_MOVES, 0.2)], 0.2, 0.6, sim_row())
        self.assertTrue(what.startswith("targets") and fresh)
        self.assertTrue(all(a[1] < b[1] for a, b in zip(r["targets"], self.recipe(0)["targets"])))
        # Too hard at the most moves and every target at 1: one colour fewer.
        r = self.recipe(tune.MAX_MOVES, targets=[[31, 1], [2, 1]])
        what, _ = knobs.turn(40, r, [(tune.MAX_MOVES, 0.2)], 0.2, 0.6, sim_row())
        self.assertEqual(r["weights"], [10] * 4, what)
        # ... and at four colours: a lighter layout.
        r = self.recipe(tune.MAX_MOVES, targets=[[31, 1], [2, 1]], weights=[10] * 4)
        what, _ = knobs.turn(40, r, [(tune.MAX_MOVES, 0.2)], 0.2, 0.6, sim_row())
        self.assertEqual(drawn, [0.25], what)
        self.assertEqual(r["board"], ["_"])
        # Too easy at the fewest moves: more of the plain colour.
        r = self.recipe(tune.MIN_MOVES)
        what, _ = knobs.turn(40, r, [(tune.MIN_MOVES, 0.95)], 0.95, 0.5, sim_row(95))
        self.assertGreater(r["targets"][1][1], 20, what)
        self.assertEqual(r["targets"][0], [31, 6])

    def test_moves_are_skipped_when_bombs_lose_the_plays(self):
        r = self.recipe(30)
        what, _ = tune.Knobs().turn(40, r, [(30, 0.2)], 0.2, 0.6, sim_row(20, fail_moves=5, bomb=75))
        self.assertEqual(r["moves"], 30)
        self.assertTrue(what.startswith("targets"), what)

    def test_an_introduction_keeps_fifteen_moves(self):
        r = self.recipe(16)
        r["note"] = "introduces ice: first met here"
        tune.Knobs().turn(40, r, [(16, 0.99), (17, 0.99)], 0.99, 0.5, sim_row(99))
        self.assertGreaterEqual(r["moves"], tune.INTRO_MIN_MOVES)
        self.assertEqual(tune.moves_limits(3, {"note": ""}), (5, 99))


class ColourCount(unittest.TestCase):
    def test_one_colour_fewer_or_more_within_four_to_six_keeping_small_sweets(self):
        cases = [  # (weights, easier, result)
            ([10] * 5, True, [10] * 4), ([10] * 5, False, [10] * 6), ([10] * 4, True, None),
            ([10] * 6, False, None), ([10] * 5 + [0, 0, 6], True, [10] * 4 + [0, 0, 0, 6]),
            ([0, 10, 10, 10, 10], True, None),
        ]
        for weights, easier, result in cases:
            with self.subTest(weights=weights, easier=easier):
                self.assertEqual(tune.other_colour_count(weights, easier), result)


class ColourTargets(unittest.TestCase):
    """A colour target is only ever on a colour the level's weights make."""

    def test_a_target_on_a_dropped_colour_moves_to_a_made_one(self):
        cases = [  # (targets, weights, result)
            ([[4, 20], [31, 3]], [10] * 4, [[3, 20], [31, 3]]),           # dropped fifth colour
            ([[3, 9], [4, 20]], [10] * 4, [[3, 9], [2, 20]]),             # the last made is asked already
            ([[0, 5], [1, 5], [2, 5], [3, 5], [4, 6]], [10] * 4, [[0, 5], [1, 5], [2, 5], [3, 11]]),
            ([[5, 8]], [10, 10, 10, 0, 10] + [0, 0, 6], [[4, 8]]),       # made colours need not be the first
            ([[3, 9], [31, 3]], [10] * 4, None),                         # nothing to move
        ]
        for targets, weights, result in cases:
            with self.subTest(targets=targets, weights=weights):
                self.assertEqual(tune.colour_targets_within(targets, weights), result)

    def test_harder_never_asks_more_of_a_colour_the_level_does_not_make(self):
        self.assertEqual(tune.scaled_targets([[5, 10], [2, 10]], 0.9, 0.5, weights=[10] * 4), [[5, 10], [2, 11]])
        self.assertIsNone(tune.scaled_targets([[5, 10]], 0.9, 0.5, weights=[10] * 4))
        self.assertEqual(tune.with_colour_target([[31, 2]], True, [10, 10, 10, 10]), [[31, 2], [3, 12]])
        self.assertEqual(tune.with_colour_target([[31, 2]], True, [10, 0, 10, 0, 0, 0, 5]), [[31, 2], [2, 12]])

    def test_the_colour_knob_leaves_no_target_on_the_dropped_colour(self):
        recipe = {"level": 40, "note": "practises rocks", "moves": tune.MAX_MOVES, "targets": [[31, 1], [4, 1]],
                  "weights": [10] * 5, "board": ["."]}
        what, _ = tune.Knobs().turn(40, recipe, [(tune.MAX_MOVES, 0.2)], 0.2, 0.6, sim_row())
        self.assertEqual(recipe["weights"], [10] * 4, what)
        self.assertEqual(recipe["targets"], [[31, 1], [3, 1]])
        # Too easy at the fewest moves on four colours with a target left on the fifth: the
        # made colour is the one asked for more.
        recipe = {"level": 40, "note": "", "moves": tune.MIN_MOVES, "targets": [[4, 10], [1, 10]],
                  "weights": [10] * 4, "board": ["."]}
        tune.Knobs().turn(40, recipe, [(tune.MIN_MOVES, 0.95)], 0.95, 0.5, sim_row(95))
        self.assertEqual(recipe["targets"][0], [4, 10])
        self.assertGreater(recipe["targets"][1][1], 10)


class HeldOut(unittest.TestCase):
    def test_confirming_blocks_are_disjoint_from_the_tuning_block_and_each_other(self):
        blocks = tune.disjoint_blocks(1, 100, 50000, 400, 3)
        self.assertEqual(blocks, [(50000, 400), (50400, 400), (50800, 400)])
        for seed, plays in [(1, 400), (60, 400), (-350, 400)]:
            with self.subTest(seed=seed):
                with self.assertRaises(ValueError):
                    tune.disjoint_blocks(1, 100, seed, plays, 1)

    def test_a_lottery_wins_with_many_moves_left_yet_loses_often(self):
        cases = [  # (wins, mean moves left, moves, lottery)
            (60, 8.0, 20, True), (60, 6.0, 20, False), (90, 12.0, 20, False), (0, 0.0, 20, False)]
        for wins, left, moves, lottery in cases:
            with self.subTest(wins=wins, left=left):
                self.assertEqual(tune.is_lottery(sim_row(wins, left=left), moves), lottery)

    def test_a_lottery_is_made_to_need_its_moves(self):
        moves, targets = tune.lighter_for_luck({"moves": 30, "targets": [[2, 20], [31, 1]]}, 10)
        self.assertEqual((moves, targets), (24, [[2, 16], [31, 1]]))
        self.assertIsNone(tune.lighter_for_luck({"moves": 10, "targets": [[31, 1]]}, 10))


if __name__ == "__main__":
    unittest.main()
