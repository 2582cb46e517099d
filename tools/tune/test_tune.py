#!/usr/bin/env python3
"""Checks of the tuner's steps: moves go the way the win rate needs, stay inside the moves already
found too few and too many, give up once no whole number is left between them, and the colour
weights move towards even for an easier level and away from it for a harder one, and target
amounts fall for an easier level and rise, for plain colours only, for a harder one."""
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


if __name__ == "__main__":
    unittest.main()
