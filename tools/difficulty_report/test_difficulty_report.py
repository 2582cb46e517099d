#!/usr/bin/env python3
"""Checks of the difficulty report: from a small sim CSV it writes a PNG and a table in which a
level more than 10 points off its designed win rate is marked, and the others are not; its
summary counts the levels near the design and names the lotteries."""
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
try:
    import matplotlib  # noqa: F401
except ImportError:
    # Debian's matplotlib lives with the system's Python; a Python of one's own may lack it.
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3", *sys.argv])
    print("matplotlib is missing: skipped")
    sys.exit(77)
import difficulty_report  # noqa: E402

HEADER = ("level,file,plays,wins,win_rate,win_low,win_high,mean_moves_left,stars0,stars1,stars2,stars3,"
          "fail_moves,fail_monster,fail_bomb,fail_stuck,reshuffles,cpu_mean_ms,cpu_worst_ms,unsettled")


def row(level, rate):
    wins = round(rate * 100)
    return f"{level},{level},100,{wins},{rate},{max(0, rate - 0.08)},{min(1, rate + 0.08)},3.5,0,0,0,{wins}," \
           f"{100 - wins},0,0,0,1,8.0,12.0,0"


class Report(unittest.TestCase):
    def test_marks_only_the_levels_off_the_design(self):
        curve = difficulty_report.load_curve()
        on, off = curve[1], min(1.0, curve[20] + 0.3)
        with tempfile.TemporaryDirectory() as tmp:
            csv_path = os.path.join(tmp, "sim.csv")
            with open(csv_path, "w", encoding="utf-8") as f:
                f.write("\n".join([HEADER, row(1, on), row(20, off)]) + "\n")
            png, md = os.path.join(tmp, "d.png"), os.path.join(tmp, "d.md")
            self.assertEqual(difficulty_report.main([csv_path, "--png", png, "--table", md]), 0)
            with open(png, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
            lines = open(md, encoding="utf-8").read().splitlines()
            level_1 = next(line for line in lines if line.startswith("| 1 |"))
            level_20 = next(line for line in lines if line.startswith("| 20 |"))
            self.assertFalse(level_1.rstrip("| ").endswith("off"), level_1)
            self.assertTrue(level_20.rstrip("| ").endswith("off"), level_20)
            self.assertIn("1 outside 10 points", "\n".join(lines))

    def test_writes_docs_only_when_asked(self):
        curve = difficulty_report.load_curve()
        saved = difficulty_report.ROOT
        with tempfile.TemporaryDirectory() as tmp:
            csv_path = os.path.join(tmp, "sim.csv")
            with open(csv_path, "w", encoding="utf-8") as f:
                f.write("\n".join([HEADER, row(1, curve[1])]) + "\n")
            try:
                difficulty_report.ROOT = tmp
                self.assertEqual(difficulty_report.main([csv_path]), 0)
                self.assertTrue(os.path.exists(os.path.join(tmp, "build", "difficulty", "difficulty.png")))
                self.assertTrue(os.path.exists(os.path.join(tmp, "build", "difficulty", "difficulty.md")))
                self.assertFalse(os.path.exists(os.path.join(tmp, "docs")), "docs/ untouched by default")
                self.assertEqual(difficulty_report.main([csv_path, "--docs"]), 0)
                self.assertTrue(os.path.exists(os.path.join(tmp, "docs", "difficulty.md")))
            finally:
                difficulty_report.ROOT = saved


class Summary(unittest.TestCase):
    def rows(self, table):
        import csv
        import io

        text = "\n".join([HEADER] + [row(n, r) for n, r in table])
        return {int(r["level"]): r for r in csv.DictReader(io.StringIO(text))}

    def test_counts_near_and_in_band_and_names_lotteries(self):
        curve = {1: 0.90, 2: 0.60, 3: 0.50, 4: 0.40}
        rows = self.rows([(1, 0.92), (2, 0.53), (3, 0.35), (4, 0.40)])
        rows[4]["mean_moves_left"] = "8.0"  # of 20 moves: 40 % left, yet 60 % of plays lost
        lines, near, band = difficulty_report.summary(rows, curve, {1: 20, 2: 20, 3: 20, 4: 20})
        self.assertEqual((near, band), (2, 3))
        text = "\n".join(lines)
        self.assertIn("1: 4", text.split("lotteries")[1].split("\n")[0])

    def test_chance_of_landing_near_a_level_exactly_on_the_design(self):
        cases = [  # (rate, plays, points, chance)
            (0.5, 100, 0.05, 0.7288), (0.5, 400, 0.05, 0.9599), (1.0, 100, 0.05, 1.0), (0.9, 100, 0.10, 0.9991),
            (0.5, 0, 0.05, 0.0)]
        for rate, plays, points, chance in cases:
            with self.subTest(rate=rate, plays=plays, points=points):
                self.assertAlmostEqual(difficulty_report.chance_within(rate, plays, points), chance, places=3)

    def test_lottery_needs_both_many_moves_left_and_many_losses(self):
        cases = [  # (wins of 100, mean moves left, moves, lottery)
            (50, 8.0, 20, True), (50, 6.0, 20, False), (90, 10.0, 20, False), (0, 0.0, 20, False)]
        for wins, left, moves, lottery in cases:
            with self.subTest(wins=wins, left=left):
                r = {"plays": "100", "wins": str(wins), "mean_moves_left": str(left)}
                self.assertEqual(difficulty_report.is_lottery(r, moves), lottery)


if __name__ == "__main__":
    unittest.main()
