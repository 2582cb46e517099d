"""The farm's work split into tasks of (levels, seeds): each task plays a few levels with all the
run's seeds, or one level with a range of them.

The workers take the tasks in the order given, so the run ends when its last tasks do: the
dearest levels go first, and the tasks shrink as the work left does (each about the work left
over twice the worker threads, in guessed cost), so the last ones are small and end near
together. A task's own start (a sim process, its levels read, a warm-up play) costs some 40 ms:
until the run has timed a task, none is planned below LEAST_COST plays' worth; then none below
MIN_TASK_SECONDS, so the start-up stays a tenth of the last tasks' time however cheap or dear
plays are, and the last tasks still end within a fraction of a second of each other."""
from typing import NamedTuple

MOST_PLAYS = 500  # a task's plays at most: a retried task costs little, the progress moves often
LEAST_COST = 20  # a task's guessed cost at least, in plays of the mean cost
MIN_TASK_SECONDS = 0.4  # a task's time at least, once the run knows what a play costs
SHARE = 2  # a task is about the work left over SHARE times the threads


class Task(NamedTuple):
    places: tuple  # its levels' places in the run, from 0, in the order its sim plays them
    seed: int  # first seed
    plays: int  # plays per level


class Planner:
    """Hands out the run's tasks one at a time, each sized for the work left when it is asked."""

    def __init__(self, costs, plays, seed, threads, most=MOST_PLAYS, least=LEAST_COST):
        self.costs, self.plays, self.seed = costs, plays, seed
        self.threads, self.most = max(1, threads), max(1, most)
        self.least = least
        self.order = sorted(range(len(costs)), key=lambda place: -costs[place])  # stable: ties in run order
        self.left = sum(costs) * plays
        self.at, self.next_seed = 0, seed  # the level at order[at] has its seeds from next_seed to play

    def cost(self, task):
        return task.plays * sum(self.costs[place] for place in task.places)

    def next(self, least=None):
        """The next task, None when every play has one; `least`: its guessed cost at least
        (default: the planner's own)."""
        if self.at >= len(self.order):
            return None
        least = self.least if least is None else least
        target = min(max(self.left / (SHARE * self.threads), least), max(self.most, least))
        place, plays, seed = self.order[self.at], self.plays, self.seed
        cost = max(self.costs[place], 1e-9)
        remaining = seed + plays - self.next_seed
        if remaining < plays or plays * cost > target or plays > self.most:
            count = min(remaining, self.most, max(1, int(target / cost)))
            if remaining - count <= count // 2 and remaining <= self.most:
                count = remaining  # no sliver of a level left for a task of its own
            task = Task((place,), self.next_seed, count)
            self.next_seed += count
            if self.next_seed == seed + plays:
                self.at, self.next_seed = self.at + 1, seed
        else:
            group, spent = [place], plays * cost
            while (self.at + len(group) < len(self.order) and (len(group) + 1) * plays <= self.most and
                   spent + plays * self.costs[self.order[self.at + len(group)]] <= target):
                spent += plays * self.costs[self.order[self.at + len(group)]]
                group.append(self.order[self.at + len(group)])
            task = Task(tuple(group), seed, plays)
            self.at += len(group)
        self.left -= self.cost(task)
        return task


def split(costs, plays, seed, threads, most=MOST_PLAYS, least=LEAST_COST):
    """Every task of the run at once, in the order to play them (`costs`: each level's guessed cost
    of a play, level_cost.play_costs; `most`: the plays of a task at most)."""
    planner, out = Planner(costs, plays, seed, threads, most, least), []
    while (task := planner.next()) is not None:
        out.append(task)
    return out


class Pace:
    """What the run's finished tasks say a play costs: the guessed cost of a task that takes
    MIN_TASK_SECONDS (LEAST_COST until a task has finished)."""

    def __init__(self):
        self.seconds = self.cost = 0.0

    def add(self, cost, seconds):
        self.cost += cost
        self.seconds += seconds

    def least(self):
        if self.cost <= 0 or self.seconds <= 0:
            return LEAST_COST
        return MIN_TASK_SECONDS * self.cost / self.seconds
