#!/usr/bin/env python3
"""Draws the designed against the measured win rate of every level from a `sugary-lab sim` CSV.

    build/release/sugary-lab sim 1-200 --plays 100 --policy greedy --csv build/sim.csv
    python3 tools/difficulty_report/difficulty_report.py build/sim.csv   # build/difficulty/
    python3 tools/difficulty_report/difficulty_report.py build/sim.csv --docs   # docs/difficulty.*

The picture shows the designed curve (tools/levelgen/curve.json) as a line, each measured win
rate as a dot with its 95 % interval, and the band of 10 points around the curve; the table
lists every level with both rates and marks a level outside the band.
"""
import argparse
import csv
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CURVE = os.path.join(ROOT, "tools", "levelgen", "curve.json")
BAND = 0.10

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
except ImportError:
    # Debian's matplotlib lives with the system's Python; a Python of one's own may lack it.
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3", *sys.argv])
    sys.exit("difficulty_report: needs matplotlib (Debian: python3-matplotlib)")


def load_curve(path=CURVE):
    with open(path, encoding="utf-8") as f:
        return {int(k): v for k, v in json.load(f)["win_rate"].items()}


def read_rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        return {int(r["level"]): r for r in csv.DictReader(f)}


def table(rows, curve):
    lines = ["| level | designed | measured | 95 % interval | moves left | CPU ms | |",
             "|---:|---:|---:|---|---:|---:|---|"]
    outside = 0
    for n in sorted(rows):
        r, want = rows[n], curve.get(n)
        got = float(r["win_rate"])
        off = want is not None and abs(got - want) > BAND
        outside += off
        lines.append(f"| {n} | {want:.0%} | {got:.0%} | {float(r['win_low']):.0%}-{float(r['win_high']):.0%} | "
                     f"{float(r['mean_moves_left']):.1f} | {float(r['cpu_mean_ms']):.1f} | {'off' if off else ''} |"
                     if want is not None else f"| {n} | | {got:.0%} | | | | |")
    return lines, outside


def plot(rows, curve, path, title):
    levels = sorted(curve)
    fig, ax = plt.subplots(figsize=(16, 6), dpi=100)
    designed = [curve[n] for n in levels]
    ax.fill_between(levels, [max(0, d - BAND) for d in designed], [min(1, d + BAND) for d in designed],
                    color="#f4c2d7", alpha=0.6, label="designed ± 10 points")
    ax.plot(levels, designed, color="#b0306a", linewidth=1.6, label="designed")
    measured = sorted(rows)
    got = [float(rows[n]["win_rate"]) for n in measured]
    low = [g - float(rows[n]["win_low"]) for n, g in zip(measured, got)]
    high = [float(rows[n]["win_high"]) - g for n, g in zip(measured, got)]
    ax.errorbar(measured, got, yerr=[low, high], fmt="o", markersize=3, color="#2d6cb5", ecolor="#9db8dc",
                elinewidth=0.8, label="measured (95 % interval)")
    ax.set_xlim(0, max(levels) + 1)
    ax.set_ylim(0, 1.02)
    ax.set_xticks(range(0, max(levels) + 1, 10))
    ax.set_xlabel("level")
    ax.set_ylabel("win rate")
    ax.set_title(title)
    ax.grid(alpha=0.3)
    ax.legend(loc="lower left")
    fig.tight_layout()
    fig.savefig(path)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("csv", help="the CSV of sugary-lab sim --csv")
    # The tracked report under docs/ is rewritten only when asked for.
    parser.add_argument("--docs", action="store_true",
                        help="write docs/difficulty.png and docs/difficulty.md (default: build/difficulty/)")
    parser.add_argument("--png", help="the picture (default: difficulty.png in the report's folder)")
    parser.add_argument("--table", help="the table (default: difficulty.md in the report's folder)")
    parser.add_argument("--title", default="Sugary Glen: designed and measured win rate (greedy bot)")
    args = parser.parse_args(argv)
    folder = os.path.join(ROOT, "docs") if args.docs else os.path.join(ROOT, "build", "difficulty")
    args.png = args.png or os.path.join(folder, "difficulty.png")
    args.table = args.table or os.path.join(folder, "difficulty.md")
    curve = load_curve()
    rows = read_rows(args.csv)
    if not rows:
        sys.exit(f"difficulty_report: {args.csv} has no levels")
    for p in (args.png, args.table):
        os.makedirs(os.path.dirname(os.path.abspath(p)), exist_ok=True)
    plot(rows, curve, args.png, args.title)
    lines, outside = table(rows, curve)
    plays = sum(int(r["plays"]) for r in rows.values())
    head = [f"# Difficulty: designed and measured win rate", "",
            f"{len(rows)} levels, {plays} plays; {outside} outside 10 points of the design.", "",
            f"![designed and measured win rate]({os.path.basename(args.png)})", ""]
    with open(args.table, "w", encoding="utf-8") as f:
        f.write("\n".join(head + lines) + "\n")
    print(f"difficulty_report: {len(rows)} levels, {outside} outside the band; wrote {args.png} and {args.table}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
