"""The farm's work split into tasks of (levels, seeds): each task plays a few levels with all the
run's seeds, or one level with a range of them.

The workers take the tasks in the order given, so the run ends when its last tasks do: the
dearest levels go first, and the tasks shrink as the work left does (each about the work left
over twice the worker threads, in guessed cost), so the last ones are small and end near
together. A task's own start (a sim process, its levels read, a warm-up play) costs about half
a play: no task is planned below `least` plays' worth, which keeps that start-up a few per cent
of the tail and far less of the whole even if plays grow cheaper."""
from typing import NamedTuple

MOST_PLAYS = 500  # a task's plays at most: a retried task costs little, the progress moves often
LEAST_COST = 20  # a task's guessed cost at least, in plays of the mean cost
SHARE = 2  # a task is about the work left over SHARE times the threads


class Task(NamedTuple):
    places: tuple  # its levels' places in the run, from 0, in the order its sim plays them
    seed: int  # first seed
    plays: int  # plays per level


def split(costs, plays, seed, threads, most=MOST_PLAYS, least=LEAST_COST):
    """Tasks covering every (level, seed) of the run exactly once, in the order to play them.
    `costs`: each level's guessed cost of a play (level_cost.play_costs); `most`: the plays of a
    task at most."""
    most, threads = max(1, most), max(1, threads)
    least = min(least, most)
    order = sorted(range(len(costs)), key=lambda place: -costs[place])  # stable: ties in run order
    left = sum(costs) * plays
    out, at, next_seed = [], 0, seed  # the level at `order[at]` has its seeds from next_seed to play
    while at < len(order):
        target = min(max(left / (SHARE * threads), least), most)
        place = order[at]
        cost = max(costs[place], 1e-9)
        remaining = seed + plays - next_seed
        if remaining < plays or plays * cost > target or plays > most:
            count = min(remaining, most, max(1, int(target / cost)))
            if remaining - count <= count // 2 and remaining <= most:
                count = remaining  # no sliver of a level left for a task of its own
            out.append(Task((place,), next_seed, count))
            next_seed += count
            left -= count * cost
            if next_seed == seed + plays:
                at, next_seed = at + 1, seed
            continue
        group, spent = [place], plays * cost
        while (at + len(group) < len(order) and (len(group) + 1) * plays <= most and
               spent + plays * costs[order[at + len(group)]] <= target):
            spent += plays * costs[order[at + len(group)]]
            group.append(order[at + len(group)])
        out.append(Task(tuple(group), seed, plays))
        at += len(group)
        left -= spent
    return out
