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
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CURVE = os.path.join(ROOT, "tools", "levelgen", "curve.json")
BAND = 0.10
NEAR = 0.05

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


def table(rows, curve, moves=None):
    moves = moves or {}
    lines = ["| level | mode | designed | measured | 95 % interval | moves | moves left | reshuffles a play | |",
             "|---:|---|---:|---:|---|---:|---:|---:|---|"]
    outside = 0
    for n in sorted(rows):
        r, want = rows[n], curve.get(n)
        got = float(r["win_rate"])
        plays = max(1, int(r["plays"]))
        if want is None:
            lines.append(f"| {n} | {r.get('mode', '')} | | {got:.0%} | | | | | |")
            continue
        off = abs(got - want) > BAND
        outside += off
        mark = "off" if off else "" if abs(got - want) <= NEAR else "5+"
        lines.append(f"| {n} | {r.get('mode', 'normal')} | {want:.0%} | {got:.0%} | {float(r['win_low']):.0%}-"
                     f"{float(r['win_high']):.0%} | {moves.get(n, '')} | {float(r['mean_moves_left']):.1f} | "
                     f"{int(r['reshuffles']) / plays:.2f} | {mark} |")
    return lines, outside


def is_lottery(row, moves):
    """Greedy wins with 35 % of its moves left yet loses 15 % or more."""
    plays, wins = int(row["plays"]), int(row["wins"])
    return bool(plays and moves and wins and float(row["mean_moves_left"]) / moves >= 0.35
                and 1 - wins / plays >= 0.15)


def chance_within(rate, plays, points):
    """How likely a level that wins exactly `rate` of its plays measures within `points` of it on
    `plays` plays (binomial): the most any tuning can hope for on seeds it never saw."""
    if plays <= 0:
        return 0.0
    lo, hi = math.ceil((rate - points) * plays - 1e-9), math.floor((rate + points) * plays + 1e-9)
    return sum(math.comb(plays, k) * rate ** k * (1 - rate) ** (plays - k)
               for k in range(max(0, lo), min(plays, hi) + 1))


def summary(rows, curve, moves):
    near = sum(1 for n in rows if n in curve and abs(float(rows[n]["win_rate"]) - curve[n]) <= NEAR)
    band = sum(1 for n in rows if n in curve and abs(float(rows[n]["win_rate"]) - curve[n]) <= BAND)
    later = [moves[n] for n in rows if n > 5 and n in moves]
    lotteries = sorted(n for n in rows if n in moves and is_lottery(rows[n], moves[n]))
    shuffles = {n: int(r["reshuffles"]) / max(1, int(r["plays"])) for n, r in rows.items()}
    worst = max(shuffles, key=shuffles.get) if shuffles else None
    lines = [f"- within 5 points of the design: **{near} of {len(rows)}** levels; within 10: **{band} of {len(rows)}**"]
    if later:
        lines.append(f"- moves after level 5: {min(later)} to {max(later)}")
    lines.append(f"- lotteries (greedy wins with 35 % of its moves left yet loses 15 % or more): "
                 f"{len(lotteries)}{': ' + ', '.join(map(str, lotteries)) if lotteries else ''}")
    counted = [n for n in rows if n in curve]
    if counted:
        plays = round(sum(int(rows[n]["plays"]) for n in counted) / len(counted))
        lines.append(f"- what chance allows on {plays} plays a level, were every level exactly on the design: "
                     f"{sum(chance_within(curve[n], plays, NEAR) for n in counted):.0f} of {len(counted)} within 5 "
                     f"points, {sum(chance_within(curve[n], plays, BAND) for n in counted):.0f} within 10")
    if worst is not None:
        over = sorted(n for n, v in shuffles.items() if v > 1)
        lines.append(f"- no-move reshuffles a play: at most {shuffles[worst]:.2f} (level {worst}); levels above one: "
                     f"{len(over)}{': ' + ', '.join(map(str, over)) if over else ''}")
    return lines, near, band


def boss_table(curve, greedy, random_rows):
    lines = ["| boss level | designed | greedy in boss mode | 95 % interval | random bot in boss mode |",
             "|---:|---:|---:|---|---:|"]
    for n in sorted(greedy):
        g = greedy[n]
        rnd = random_rows.get(n)
        lines.append(f"| {n} | {curve[n]:.0%} | {float(g['win_rate']):.0%} | {float(g['win_low']):.0%}-"
                     f"{float(g['win_high']):.0%} | {float(rnd['win_rate']):.0%} |" if rnd else
                     f"| {n} | {curve[n]:.0%} | {float(g['win_rate']):.0%} | | |")
    return lines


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


def recipe_moves():
    sys.path.insert(0, os.path.join(ROOT, "tools", "levelgen"))
    import levelgen  # noqa: E402

    out = {}
    for n in range(1, 201):
        try:
            out[n] = levelgen.load_recipe(n)["moves"]
        except (OSError, ValueError, KeyError):
            pass
    return out


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("csv", help="the CSV of sugary-lab sim --csv (the measuring run)")
    # The tracked report under docs/ is rewritten only when asked for.
    parser.add_argument("--docs", action="store_true",
                        help="write docs/difficulty.png and docs/difficulty.md (default: build/difficulty/)")
    parser.add_argument("--png", help="the picture (default: difficulty.png in the report's folder)")
    parser.add_argument("--table", help="the table (default: difficulty.md in the report's folder)")
    parser.add_argument("--title", default="Sugary Glen: designed and measured win rate (greedy bot)")
    parser.add_argument("--about", default="", help="a paragraph on how the figures were made (seeds, bot)")
    parser.add_argument("--confirmed", default="", help="the tuner's record of confirming blocks (tune.py --record)")
    parser.add_argument("--boss-greedy", default="", help="sim CSV of the boss levels in boss mode, greedy bot")
    parser.add_argument("--boss-random", default="", help="sim CSV of the boss levels in boss mode, random bot")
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
    moves = recipe_moves()
    lines, outside = table(rows, curve, moves)
    facts, near, band = summary(rows, curve, moves)
    plays = sum(int(r["plays"]) for r in rows.values())
    head = ["# Difficulty: designed and measured win rate", ""]
    if args.about:
        head += [args.about, ""]
    head += [f"{len(rows)} levels, {plays} plays; {outside} outside 10 points of the design.", ""] + facts + [""]
    if args.boss_greedy:
        greedy = read_rows(args.boss_greedy)
        random_rows = read_rows(args.boss_random) if args.boss_random else {}
        head += ["## Boss levels in boss mode", ""] + boss_table(curve, greedy, random_rows) + [""]
    if args.confirmed:
        record = read_rows(args.confirmed)
        accepted = sorted(n for n, r in record.items() if r.get("accepted") == "1")
        blocks = {}
        for n in accepted:
            r = record[n]
            blocks.setdefault((r["seed"], r["plays"]), []).append(n)
        rest = sorted(n for n in record if n not in accepted)
        head += ["## Tuning and its confirming blocks", "",
                 f"{len(accepted)} of {len(record)} tuned levels were accepted on a confirming block of seeds "
                 "the tuning never used, on these blocks:", ""]
        for (seed, n_plays), levels in sorted(blocks.items(), key=lambda kv: int(kv[0][0])):
            last = int(seed) + int(n_plays) - 1
            head.append(f"- seeds {seed}-{last}: levels {', '.join(map(str, sorted(levels)))}")
        if rest:
            head += ["", f"Not accepted in the time the tuning had ({len(rest)}; each kept its nearest try): "
                     + ", ".join(map(str, rest))]
        head.append("")
    head += [f"![designed and measured win rate]({os.path.basename(args.png)})", "", "## Every level", ""]
    with open(args.table, "w", encoding="utf-8") as f:
        f.write("\n".join(head + lines) + "\n")
    print(f"difficulty_report: {len(rows)} levels, {near} within 5 points, {band} within 10, {outside} outside the "
          f"band; wrote {args.png} and {args.table}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
