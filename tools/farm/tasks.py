"""The farm's work split into tasks of (levels, seeds): a run of L levels with N plays each from
seed S becomes tasks that each play a few neighbouring levels with all N seeds, or one level with
a range of its seeds, about `task_plays` plays a task."""
import math
from typing import NamedTuple


class Task(NamedTuple):
    first_level: int  # place of its first level in the run, from 0
    level_count: int
    seed: int  # first seed
    plays: int  # plays per level


def split(levels, plays, seed, task_plays):
    """Tasks covering every (level, seed) of the run exactly once, in the run's order."""
    task_plays = max(1, task_plays)
    if plays >= task_plays:
        pieces = math.ceil(plays / task_plays)
        sizes = [plays // pieces + (1 if i < plays % pieces else 0) for i in range(pieces)]
        out = []
        for level in range(levels):
            first = seed
            for size in sizes:
                out.append(Task(level, 1, first, size))
                first += size
        return out
    per_task = max(1, task_plays // plays)
    return [Task(first, min(per_task, levels - first), seed, plays) for first in range(0, levels, per_task)]


def default_task_plays(total_plays, threads):
    """About 8 tasks per worker thread, so the last tasks to finish keep the run's tail short,
    but at least 50 plays each and at most 500: a task's sim starts, checks its levels and plays
    one warm-up play before its own, and tasks of 10 plays left 8 workers a third slower than
    sim --jobs 8 on a loaded machine."""
    return max(50, min(500, math.ceil(total_plays / (max(1, threads) * 8))))
