#!/usr/bin/env python3
"""Tunes levels until the greedy bot wins each as often as the designed curve says, on seeds the
tuning never saw.

Each round plays the levels still open with `sugary-lab sim --policy greedy` on the tuning block
of seeds (--seed, --plays), each level in the mode the level map opens it in (boss levels in
boss mode). A level within the tolerance of its entry in tools/levelgen/curve.json becomes a
candidate, and the candidates are played again on a confirming block: --confirm-plays (at least
400) seeds from --confirm-seed, a block disjoint from the tuning one and new in every round. A
level is accepted only when the confirming block also lands within the tolerance; one that does
not goes back to tuning with the confirming figure as its latest try.

A level off its target turns one knob a round: its moves first (a secant step on the moves
tried so far, kept inside the nearest pair of moves that fall on either side and inside 10 to 45
after the teaching levels, at least 15 on an introduction); when no whole number of moves is
left, or the moves are at their limit, its target amounts (down for an easier level, up for a
harder one; plain colours the level makes, which the refill makes without end, are the ones
asked for more), then its colours (one colour fewer is far easier; a target on the colour
dropped moves to one still made), then its layout (the draft redrawn lighter or
heavier, tools/levelgen/draft.py). A lottery level (greedy wins with 35 % of its moves left yet
loses 15 % or more) and one that reshuffles more than once an attempt are flagged for rework.

    python3 tools/tune/tune.py 11-20                   # tune some levels
    python3 tools/tune/tune.py 6-200 --plays 100 --rounds 8 --confirm-seed 50000 --confirm-plays 400

It writes every accepted level's confirming figures, with the seeds they came from, to --record
(a CSV that tools/difficulty_report reads). A level not accepted keeps the nearest try it made.
"""
import argparse
import csv
import json
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levelgen"))
import levelgen  # noqa: E402
import sim_runner  # noqa: E402

MIN_MOVES, MAX_MOVES = 10, 45  # after the teaching levels
TEACH_LEVELS = 5               # levels 1 to 5 keep the moves their lessons need (5 to 99)
INTRO_MIN_MOVES = 15           # a level that introduces an element gives room to learn it
MIN_CONFIRM_PLAYS = 400
LOTTERY_MOVES_LEFT = 0.35      # wins with this share of the moves left...
LOTTERY_LOSSES = 0.15          # ...while losing this share of plays or more
FIRST_SLOPE = 0.03  # win rate gained per extra move before two tries give a better estimate
MAX_STEP = 12


def load_curve():
    import json

    with open(os.path.join(ROOT, "tools", "levelgen", "curve.json"), encoding="utf-8") as f:
        return {int(k): v for k, v in json.load(f)["win_rate"].items()}


def next_moves(tries, target, least=MIN_MOVES, most=MAX_MOVES):
    """The moves to try next from the (moves, win rate) tried so far, or None when no whole
    number of moves is left between the tries below and above the target (or the limits)."""
    moves, rate = tries[-1]
    below = [m for m, r in tries if r < target]  # too hard: more moves needed
    above = [m for m, r in tries if r >= target]
    lo = max(below) if below else least - 1
    hi = min(above) if above else most + 1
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
    guess = max(least, min(most, guess))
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


def made_colours(weights):
    """The plain colours (target kinds 0 to 5) the refill makes: those with a weight above 0."""
    return [k for k, w in enumerate(weights[:6]) if w > 0]


def colour_targets_within(targets, weights):
    """The targets with every plain-colour target on a colour the level makes: one on a colour
    its weights no longer make (one colour fewer drops the last) moves to a made colour no other
    target asks for, or adds to the one asking for the last made colour. None when nothing
    moved."""
    made = made_colours(weights)
    if not made or all(k >= 6 or k in made for k, _ in targets):
        return None
    asked = {k for k, _ in targets if k in made}
    out = []
    for kind, need in targets:
        if kind < 6 and kind not in made:
            free = [k for k in reversed(made) if k not in asked]
            kind = free[0] if free else made[-1]
            asked.add(kind)
        same = next((t for t in out if t[0] == kind), None)
        if same:
            same[1] += need
        else:
            out.append([kind, need])
    return out


def scaled_targets(targets, rate, target, share=0.1, weights=None):
    """Target amounts `share` fewer (easier) or more (harder), or None when none can move that
    way. Only plain colours (kinds 0 to 5), which the refill makes without end, are ever asked
    for more, and of those only the ones `weights` make (when given): more of anything else may
    be more than the level holds."""
    easier = rate < target
    made = made_colours(weights) if weights is not None else range(6)
    out = []
    for kind, need in targets:
        if easier:
            need = max(1, min(need - 1, round(need * (1 - share))))
        elif kind in made:
            need = max(need + 1, round(need * (1 + share)))
        out.append([kind, need])
    return None if out == [list(t) for t in targets] else out


def moves_can_help(row):
    """Whether running out of moves is what loses most plays (not time bombs or monsters)."""
    moves = int(row["fail_moves"])
    others = int(row["fail_monster"]) + int(row["fail_bomb"]) + int(row["fail_stuck"])
    return moves >= others


def simulate(lab, levels, plays, seed, jobs, assets):
    return sim_runner.simulate(lab, levels, plays, seed, jobs, assets)


def target_share(rate, target):
    """How far to move target amounts: a tenth near the target, up to a half far from it."""
    gap = abs(rate - target)
    return 0.1 if gap < 0.1 else 0.2 if gap < 0.2 else 0.33 if gap < 0.35 else 0.5


def with_colour_target(targets, harder, weights):
    """A harder level with no plain-colour target gets one on the last colour its weights make
    (the refill makes colours without end, so it can always ask more); None when it has one,
    makes no colour or cannot take another."""
    made = made_colours(weights)
    if not harder or not made or any(k < 6 for k, _ in targets) or len(targets) >= 5:
        return None
    return [list(t) for t in targets] + [[made[-1], 12]]


def other_colour_count(weights, easier):
    """Weights with one plain colour fewer (easier) or more (harder), 4 to 6 even colours,
    keeping any weights past the six colours (small sweets) in place; None when the colours are
    not the first ones or cannot move that way."""
    colours = weights[:6]
    n = sum(1 for w in colours if w > 0)
    if any(w <= 0 for w in colours[:n]):
        return None
    n2 = n - 1 if easier else n + 1
    if not 4 <= n2 <= 6:
        return None
    mean = max(1, round(sum(colours) / n))
    rest = weights[6:]
    if rest:
        return [mean] * n2 + [0] * (6 - n2) + rest
    return [mean] * n2


def lighter_for_luck(recipe, least):
    """A lottery level made to need its moves: a fifth fewer moves and a fifth fewer of each
    target, so a win comes from play more than from a lucky start."""
    moves = max(least, round(recipe["moves"] * 0.8))
    targets = [[k, max(1, round(n * 0.8))] for k, n in recipe["targets"]]
    if moves == recipe["moves"] and targets == recipe["targets"]:
        return None
    return moves, targets


def is_lottery(row, moves):
    """Greedy wins with a good share of its moves left, yet loses often: the level is decided by
    luck (a time bomb, a monster, the refill), not by play."""
    plays = int(row["plays"])
    if not plays or moves <= 0:
        return False
    losses = 1 - int(row["wins"]) / plays
    return int(row["wins"]) > 0 and float(row["mean_moves_left"]) / moves >= LOTTERY_MOVES_LEFT and \
        losses >= LOTTERY_LOSSES


def reshuffles_per_play(row):
    plays = int(row["plays"])
    return int(row["reshuffles"]) / plays if plays else 0.0


def moves_limits(level, recipe):
    if level <= TEACH_LEVELS:
        return 5, 99
    least = INTRO_MIN_MOVES if recipe.get("note", "").startswith("introduces") else MIN_MOVES
    return least, MAX_MOVES


def disjoint_blocks(tune_seed, tune_plays, confirm_seed, confirm_plays, rounds):
    """The confirming blocks, one a round; refuses any that meets the tuning block."""
    blocks = [(confirm_seed + k * confirm_plays, confirm_plays) for k in range(rounds)]
    for start, n in blocks:
        if start < tune_seed + tune_plays and tune_seed < start + n:
            raise ValueError(f"confirming seeds {start}-{start + n - 1} meet the tuning seeds "
                             f"{tune_seed}-{tune_seed + tune_plays - 1}")
    return blocks


class Knobs:
    """Turns one knob of a level's recipe towards its target; each says what it did."""

    def __init__(self, redraw=None):
        self.redraw = redraw  # level, strength -> recipe drawn anew, or None for no layout knob

    def turn(self, n, recipe, tries, rate, target, row):
        least, most = moves_limits(n, recipe)
        easier = rate < target
        if rate < target and not moves_can_help(row):
            tries = []  # more moves cannot help: go straight to the other knobs
        else:
            moves = next_moves(tries, target, least, most)
            if moves is not None:
                recipe["moves"] = moves
                return f"moves {moves}", False
        targets = scaled_targets(recipe["targets"], rate, target, target_share(rate, target), recipe["weights"])
        if targets is None:
            targets = with_colour_target(recipe["targets"], not easier, recipe["weights"])
        if targets:
            recipe["targets"] = targets
            return f"targets {targets}", True
        weights = other_colour_count(recipe["weights"], easier)
        if weights is None and recipe.get("tune_weights"):
            weights = evened_weights(recipe["weights"], rate, target)
        if weights:
            recipe["weights"] = weights
            recipe["targets"] = colour_targets_within(recipe["targets"], weights) or recipe["targets"]
            return f"weights {weights}", True
        if self.redraw and "strength" in recipe:
            strength = round(recipe["strength"] + (-0.25 if easier else 0.25), 3)
            if 0 <= strength <= 1:
                drawn = self.redraw(n, strength)
                if drawn and drawn["board"] != recipe["board"]:
                    for key in ("board", "targets", "properties", "belts", "strength"):
                        if key in drawn:
                            recipe[key] = drawn[key]
                        else:
                            recipe.pop(key, None)
                    return f"layout drawn at strength {strength}", True
        return None, False


def draft_redraw():
    sys.path.insert(0, os.path.join(ROOT, "tools", "levelgen"))
    import draft  # noqa: E402

    schedule, curve = draft.load_json("schedule.json"), draft.load_json("curve.json")

    def redraw(n, strength):
        if n in draft.TEACH_PATTERNS or n in draft.SHOWPIECES:
            return None
        return draft.draft_level(n, schedule, curve, strength=strength)

    return redraw


RECORD_COLUMNS = ["level", "mode", "seed", "plays", "wins", "win_rate", "win_low", "win_high", "mean_moves_left",
                  "moves", "reshuffles", "designed", "accepted", "lottery"]


def record_row(n, row, seed, moves, designed, accepted, lottery):
    out = {k: row.get(k, "") for k in RECORD_COLUMNS}
    out.update({"level": n, "mode": row.get("mode", "normal"), "seed": seed, "moves": moves, "designed": designed,
                "accepted": int(accepted), "lottery": int(lottery)})
    return out


def write_record(path, rows):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", newline="", encoding="utf-8") as f:
        w = csv.DictWriter(f, fieldnames=RECORD_COLUMNS)
        w.writeheader()
        for n in sorted(rows):
            w.writerow(rows[n])


def save(recipe, n, args):
    levelgen.write_recipe(recipe, args.recipes)
    with open(os.path.join(args.out, f"{n}.tmx"), "w", encoding="utf-8") as f:
        f.write(levelgen.tmx_text(recipe))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("levels", nargs="+", help="level numbers or ranges")
    parser.add_argument("--plays", type=int, default=100, help="greedy plays per level and tuning round (default 100)")
    parser.add_argument("--seed", type=int, default=1, help="first seed of the tuning block (default 1)")
    parser.add_argument("--confirm-plays", type=int, default=MIN_CONFIRM_PLAYS,
                        help=f"plays of a confirming block, at least {MIN_CONFIRM_PLAYS} (default {MIN_CONFIRM_PLAYS})")
    parser.add_argument("--confirm-seed", type=int, default=50000,
                        help="first seed of the first confirming block; round k uses the k-th block after it")
    parser.add_argument("--rounds", type=int, default=6, help="rounds of sim at most (default 6)")
    parser.add_argument("--tolerance", type=float, default=0.05, help="how near the target is done (default 0.05)")
    parser.add_argument("--confirm-tolerance", type=float, default=None,
                        help="how near the target a confirming block must land (default: --tolerance); tighter "
                             "than --tolerance keeps the accepted levels near the curve on seeds never played")
    parser.add_argument("--jobs", type=int, default=0, help="sim jobs (default: all cores)")
    parser.add_argument("--lab", default=os.path.join(ROOT, "build", "release", "sugary-lab"))
    parser.add_argument("--recipes", default=levelgen.RECIPES)
    parser.add_argument("--out", default=levelgen.LEVELS, help="folder the level files go to")
    parser.add_argument("--assets", default="", help="resource root for sim (default: the lab's)")
    parser.add_argument("--record", default=os.path.join(ROOT, "build", "tune", "confirmed.csv"),
                        help="CSV of the confirming figures (merged with an existing one)")
    parser.add_argument("--no-layout", action="store_true", help="never redraw a level's layout")
    parser.add_argument("--until", default="", help="start no round after this UTC time (HH:MM)")
    cluster = parser.add_mutually_exclusive_group()
    cluster.add_argument("--scheduler", help="plays the rounds on this Dask cluster (tcp://HOST:8786, tools/farm)")
    cluster.add_argument("--local", type=int, metavar="WORKERS", help="plays them on a local Dask cluster")
    args = parser.parse_args(argv)
    sim_runner.configure(args.scheduler, args.local)
    if args.confirm_tolerance is None:
        args.confirm_tolerance = args.tolerance
    if args.confirm_plays < MIN_CONFIRM_PLAYS:
        parser.error(f"--confirm-plays must be at least {MIN_CONFIRM_PLAYS}")
    try:
        blocks = disjoint_blocks(args.seed, args.plays, args.confirm_seed, args.confirm_plays, args.rounds)
    except ValueError as e:
        parser.error(str(e))

    curve = load_curve()
    levels = levelgen.level_numbers(args.levels)
    recipes = {n: levelgen.load_recipe(n, args.recipes) for n in levels}
    knobs = Knobs(None if args.no_layout else draft_redraw())
    tries = {n: [] for n in levels}
    best = {}  # per level: (distance from target, recipe copy, rate) of its nearest try
    record = {}
    if os.path.exists(args.record):
        with open(args.record, newline="", encoding="utf-8") as f:
            record = {int(r["level"]): r for r in csv.DictReader(f)}
    for n in levels:
        record.pop(n, None)
    flagged = {}
    lottery_turns = {}
    open_levels = list(levels)

    def consider(n, row, seed):
        """Notes a measured try; returns the level's win rate."""
        recipe, target = recipes[n], curve[n]
        rate = float(row["win_rate"])
        tries[n].append((recipe["moves"], rate))
        if n not in best or abs(rate - target) < best[n][0]:
            best[n] = (abs(rate - target), json.loads(json.dumps(recipe)), rate, row, seed)
        if is_lottery(row, recipe["moves"]):
            flagged[n] = "lottery: wins with {:.0%} of its moves left, loses {:.0%}".format(
                float(row["mean_moves_left"]) / recipe["moves"], 1 - rate)
        elif reshuffles_per_play(row) > 1:
            flagged[n] = f"reshuffles {reshuffles_per_play(row):.1f} times a play"
        else:
            flagged.pop(n, None)
        return rate

    def turn(n, rate, row):
        recipe, target = recipes[n], curve[n]
        if flagged.get(n, "").startswith("lottery") and lottery_turns.get(n, 0) < 2:
            lighter = lighter_for_luck(recipe, moves_limits(n, recipe)[0])
            if lighter:
                lottery_turns[n] = lottery_turns.get(n, 0) + 1
                recipe["moves"], recipe["targets"] = lighter
                tries[n] = []
                save(recipe, n, args)
                print(f"level {n}: {flagged[n]}: {lighter[0]} moves, targets {lighter[1]}")
                return True
        if reshuffles_per_play(row) > 1 and abs(rate - target) <= args.tolerance:
            weights = other_colour_count(recipe["weights"], True)
            if weights:  # fewer colours leave a swap more often; moves then retune it
                recipe["weights"] = weights
                recipe["targets"] = colour_targets_within(recipe["targets"], weights) or recipe["targets"]
                tries[n] = []
                save(recipe, n, args)
                print(f"level {n}: reshuffles {reshuffles_per_play(row):.1f} a play: weights {weights}")
                return True
        what, fresh = knobs.turn(n, recipe, tries[n], rate, target, row)
        if what is None:
            print(f"level {n}: {recipe['moves']} moves, win {rate:.0%} (target {target:.0%}): no knob left to turn",
                  file=sys.stderr)
            return False
        if fresh:
            tries[n] = []
        recipe["designed_win_rate"] = target
        save(recipe, n, args)
        print(f"level {n}: won {rate:.0%} (target {target:.0%}): {what}")
        return True

    def settled(n):
        """Not flagged, or flagged and already reworked as far as the tuner can."""
        return n not in flagged or lottery_turns.get(n, 0) >= 2 or not flagged[n].startswith("lottery")

    given_up = []
    for round_no in range(1, args.rounds + 1):
        if not open_levels:
            break
        if args.until and time.strftime("%H:%M", time.gmtime()) >= args.until:
            print(f"tune: it is past {args.until} UTC: no more rounds")
            break
        rates = simulate(args.lab, open_levels, args.plays, args.seed, args.jobs, args.assets)
        candidates, still = [], []
        for n in open_levels:
            rate = consider(n, rates[n], args.seed)
            if abs(rate - curve[n]) <= args.tolerance and settled(n):
                candidates.append(n)
            elif turn(n, rate, rates[n]):
                still.append(n)
            else:
                given_up.append(n)
        confirm_seed, confirm_plays = blocks[round_no - 1]
        if candidates:
            confirmed = simulate(args.lab, candidates, confirm_plays, confirm_seed, args.jobs, args.assets)
            for n in candidates:
                row = confirmed[n]
                rate = consider(n, row, confirm_seed)
                if abs(rate - curve[n]) <= args.confirm_tolerance and settled(n):
                    record[n] = record_row(n, row, confirm_seed, recipes[n]["moves"], curve[n], True,
                                          flagged.get(n, "").startswith("lottery"))
                    print(f"level {n}: {recipes[n]['moves']} moves, win {rate:.0%} on seeds {confirm_seed}-"
                          f"{confirm_seed + confirm_plays - 1} (target {curve[n]:.0%}): accepted")
                elif turn(n, rate, row):
                    still.append(n)
                else:
                    given_up.append(n)
        open_levels = sorted(still)
        accepted = sum(1 for n in levels if n in record)
        print(f"round {round_no}: {accepted} of {len(levels)} levels accepted, {len(open_levels)} still open, "
              f"{len(given_up)} out of knobs")
        write_record(args.record, record)  # what is accepted so far survives a stopped run
    off = sorted(open_levels + given_up)
    for n in off:
        # The recipe last written may never have been played: keep the nearest try.
        _, kept, rate, row, seed = best[n]
        if kept != recipes[n]:
            recipes[n] = kept
            save(kept, n, args)
        record[n] = record_row(n, row, seed, kept["moves"], curve[n], False, n in flagged)
        print(f"level {n}: kept {kept['moves']} moves, win {rate:.0%} (target {curve[n]:.0%})", file=sys.stderr)
    for n in sorted(flagged):
        if n in record:
            record[n]["lottery"] = int(flagged[n].startswith("lottery"))
        print(f"level {n}: rework: {flagged[n]}", file=sys.stderr)
    write_record(args.record, record)
    if off:
        print("tune: not yet accepted: " + " ".join(map(str, off)), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
