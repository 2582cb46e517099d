#!/usr/bin/env python3
"""The tuner's rounds played on this machine or through the farm: the commands each way, and a
local cluster of two workers giving the tuner the same rows as sim on this machine.

    python3 tools/tune/test_sim_runner.py [LAB]
"""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import sim_runner  # noqa: E402

LAB = os.path.normpath(os.path.join(HERE, "..", "..", "build", "release", "sugary-lab"))
if __name__ == "__main__" and len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
    LAB = os.path.abspath(sys.argv.pop(1))


class Commands(unittest.TestCase):
    def tearDown(self):
        sim_runner.configure()

    def test_each_way_plays_the_same_greedy_round(self):
        cases = [  # (configure's arguments, the program, what tells the way)
            ({}, LAB, ["--jobs", "3"]),
            ({"scheduler": "tcp://farmhost:8786"}, sys.executable, ["--scheduler", "tcp://farmhost:8786"]),
            ({"local": 4}, sys.executable, ["--local", "4"]),
        ]
        for kwargs, program, way in cases:
            with self.subTest(**kwargs):
                sim_runner.configure(**kwargs)
                cmd = sim_runner.sim_command(LAB, [7, 8], 50, 11, 3, "/a", "/t/sim.csv")
                self.assertEqual(cmd[0], program)
                text = " ".join(cmd)
                self.assertIn(" ".join(way), text)
                self.assertIn("sim 7 8 --plays 50 --seed 11 --policy greedy --csv /t/sim.csv --assets /a", text)
                if kwargs:
                    self.assertEqual(cmd[1], sim_runner.FARM)
                    self.assertIn(f"--lab {LAB}", text)
                    self.assertNotIn("--jobs", cmd)


@unittest.skipUnless(os.access(LAB, os.X_OK), "sugary-lab is not built")
class ThroughTheFarm(unittest.TestCase):
    def tearDown(self):
        sim_runner.configure()

    def test_a_local_cluster_gives_the_rows_of_this_machine(self):
        def without_cpu(rows):
            return {n: {k: v for k, v in row.items() if not k.startswith("cpu_")} for n, row in rows.items()}

        here = sim_runner.simulate(LAB, [2, 9], 4, 5, 2, "")
        sim_runner.configure(local=2)
        farmed = sim_runner.simulate(LAB, [2, 9], 4, 5, 2, "")
        self.assertEqual(sorted(here), [2, 9])
        self.assertEqual(without_cpu(farmed), without_cpu(here))


if __name__ == "__main__":
    unittest.main()
