#!/usr/bin/env python3
"""Tunes levels' moves until the greedy bot wins each as often as the designed curve says.

Each round plays the levels still off their target with `sugary-lab sim --policy greedy`, then
moves each one's moves towards its target (a secant step on the moves tried so far, kept inside
the nearest pair of moves that fall on either side), writes the moves into the level's recipe
and remakes its level file with levelgen. A level is done once its win rate lies within the
tolerance of its entry in tools/levelgen/curve.json.

    python3 tools/tune/tune.py 11-20                   # tune some levels
    python3 tools/tune/tune.py 1-200 --plays 100 --rounds 8

A recipe that sets "tune_weights": true also lets the tuner even out its colour weights (one
colour fewer is far easier, so the tuner only moves weights between colours by a fifth) when
neighbouring moves fall on either side of the target and neither lands within the tolerance; one
that sets "tune_targets": true lets it then ask a tenth fewer of each target (or a tenth more of
plain colours, which the refill makes without end), as a level of few moves may need.

A level whose moves cannot land within the tolerance keeps the nearest moves it tried.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levelgen"))
import levelgen  # noqa: E402
import sim_runner  # noqa: E402

MIN_MOVES, MAX_MOVES = 5, 99
FIRST_SLOPE = 0.03  # win rate gained per extra move before two tries give a better estimate
MAX_STEP = 8


def load_curve():
    import json

    with open(os.path.join(ROOT, "tools", "levelgen", "curve.json"), encoding="utf-8") as f:
        return {int(k): v for k, v in json.load(f)["win_rate"].items()}


def next_moves(tries, target):
    """The moves to try next from the (moves, win rate) tried so far, or None when no whole
    number of moves is left between the tries below and above the target."""
    moves, rate = tries[-1]
    below = [m for m, r in tries if r < target]  # too hard: more moves needed
    above = [m for m, r in tries if r >= target]
    lo = max(below) if below else MIN_MOVES - 1
    hi = min(above) if above else MAX_MOVES + 1
    slope = FIRST_SLOPE
    if len(tries) >= 2:
        (m0, r0), (m1, r1) = tries[-2], tries[-1]
        if m0 != m1 and (r1 - r0) / (m1 - m0) > 0.005:
            slope = (r1 - r0) / (m1 - m0)
    step = round((target - rate) / slope)
    step = max(-MAX_STEP, min(MAX_STEP, step)) or (1 if rate < target else -1)
    guess = moves + step
    # Stay strictly inside the bracket the tries have found.
    guess = max(lo + 1, min(hi - 1, guess))
    guess = max(MIN_MOVES, min(MAX_MOVES, guess))
    if guess in (m for m, _ in tries) or not lo < guess < hi:
        return None
    return guess


def evened_weights(weights, rate, target):
    """Weights a fifth closer to even (easier: lines come more often) or a fifth further from even
    (harder), or None when they cannot move that way."""
    mean = sum(weights) / len(weights)
    towards_even = rate < target
    out = []
    for w in weights:
        d = (w - mean) * (0.8 if towards_even else 1.2)
        if not towards_even and d == 0:
            d = mean * 0.2 * (1 if len(out) % 2 else -1)
        out.append(max(1, round(mean + d)))
    return None if out == weights else out


def scaled_targets(targets, rate, target):
    """Target amounts a tenth fewer (easier) or a tenth more (harder), or None when none can move
    that way. Only plain colours (kinds 0 to 5), which the refill makes without end, are ever
    asked for more: more of anything else may be more than the level holds."""
    easier = rate < target
    out = []
    for kind, need in targets:
        if easier:
            need = max(1, min(need - 1, round(need * 0.9)))
        elif kind < 6:
            need = max(need + 1, round(need * 1.1))
        out.append([kind, need])
    return None if out == [list(t) for t in targets] else out


def moves_can_help(row):
    """Whether running out of moves is what loses most plays (not time bombs or monsters)."""
    moves = int(row["fail_moves"])
    others = int(row["fail_monster"]) + int(row["fail_bomb"]) + int(row["fail_stuck"])
    return moves >= others


def simulate(lab, levels, plays, seed, jobs, assets):
    return sim_runner.simulate(lab, levels, plays, seed, jobs, assets)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("levels", nargs="+", help="level numbers or ranges")
    parser.add_argument("--plays", type=int, default=100, help="greedy plays per level and round (default 100)")
    parser.add_argument("--seed", type=int, default=1, help="first seed of every round (default 1)")
    parser.add_argument("--rounds", type=int, default=6, help="rounds of sim at most (default 6)")
    parser.add_argument("--tolerance", type=float, default=0.05, help="how near the target is done (default 0.05)")
    parser.add_argument("--jobs", type=int, default=0, help="sim jobs (default: all cores)")
    parser.add_argument("--lab", default=os.path.join(ROOT, "build", "release", "sugary-lab"))
    parser.add_argument("--recipes", default=levelgen.RECIPES)
    parser.add_argument("--out", default=levelgen.LEVELS, help="folder the level files go to")
    parser.add_argument("--assets", default="", help="resource root for sim (default: the lab's)")
    cluster = parser.add_mutually_exclusive_group()
    cluster.add_argument("--scheduler", help="plays the rounds on this Dask cluster (tcp://HOST:8786, tools/farm)")
    cluster.add_argument("--local", type=int, metavar="WORKERS", help="plays them on a local Dask cluster")
    args = parser.parse_args(argv)
    sim_runner.configure(args.scheduler, args.local)

    curve = load_curve()
    levels = levelgen.level_numbers(args.levels)
    recipes = {n: levelgen.load_recipe(n, args.recipes) for n in levels}
    tries = {n: [] for n in levels}
    best = {}  # per level: (distance from target, moves, weights, targets, win rate) of its nearest try
    given_up = []
    open_levels = list(levels)
    for round_no in range(1, args.rounds + 1):
        if not open_levels:
            break
        rates = simulate(args.lab, open_levels, args.plays, args.seed, args.jobs, args.assets)
        still = []
        for n in open_levels:
            recipe, target, row = recipes[n], curve[n], rates[n]
            rate = float(row["win_rate"])
            tries[n].append((recipe["moves"], rate))
            if n not in best or abs(rate - target) < best[n][0]:
                best[n] = (abs(rate - target), recipe["moves"], list(recipe.get("weights", [])),
                           [list(t) for t in recipe["targets"]], rate)
            if abs(rate - target) <= args.tolerance:
                print(f"level {n}: {recipe['moves']} moves, win {rate:.0%} (target {target:.0%}) done")
                continue
            if rate < target and not moves_can_help(row):
                print(f"level {n}: win {rate:.0%} (target {target:.0%}), but most losses are to time bombs or "
                      "monsters: more moves cannot help; change the recipe", file=sys.stderr)
                continue
            moves = next_moves(tries[n], target)
            if moves is None and recipe.get("tune_weights"):
                weights = evened_weights(recipe["weights"], rate, target)
                if weights:
                    recipe["weights"] = weights
                    tries[n] = [tries[n][-1]]
                    moves = recipe["moves"]
                    print(f"level {n}: weights {weights}")
            if moves is None and recipe.get("tune_targets"):
                targets = scaled_targets(recipe["targets"], rate, target)
                if targets:
                    recipe["targets"] = targets
                    tries[n] = []
                    moves = recipe["moves"]
                    print(f"level {n}: targets {targets}")
            if moves is None:
                print(f"level {n}: {recipe['moves']} moves, win {rate:.0%} (target {target:.0%}): no moves "
                      "left to try between the tries", file=sys.stderr)
                given_up.append(n)
                continue
            print(f"level {n}: {recipe['moves']} moves won {rate:.0%} (target {target:.0%}), trying {moves}")
            recipe["moves"] = moves
            recipe["designed_win_rate"] = target
            levelgen.write_recipe(recipe, args.recipes)
            with open(os.path.join(args.out, f"{n}.tmx"), "w", encoding="utf-8") as f:
                f.write(levelgen.tmx_text(recipe))
            still.append(n)
        open_levels = still
        print(f"round {round_no}: {len(levels) - len(open_levels) - len(given_up)} of {len(levels)} levels on "
              f"target, {len(given_up)} given up")
    off = open_levels + given_up
    if off:
        # The moves last written for these may never have been played: keep the nearest tried.
        for n in off:
            recipe = recipes[n]
            _, moves, weights, targets, rate = best[n]
            if (recipe["moves"], list(recipe.get("weights", [])), recipe["targets"]) != (moves, weights, targets):
                recipe["moves"] = moves
                recipe["targets"] = targets
                if weights:
                    recipe["weights"] = weights
                levelgen.write_recipe(recipe, args.recipes)
                with open(os.path.join(args.out, f"{n}.tmx"), "w", encoding="utf-8") as f:
                    f.write(levelgen.tmx_text(recipe))
            print(f"level {n}: kept {moves} moves, win {rate:.0%} (target {curve[n]:.0%})", file=sys.stderr)
        print("tune: not yet on target: " + " ".join(map(str, sorted(off))), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
