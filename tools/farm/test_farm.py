#!/usr/bin/env python3
"""The farm against sugary-lab sim on one machine: a local cluster of two workers on 127.0.0.1
writes the same CSV and JSON as sim (the figures of time aside), with the build shared or
uploaded; a worker killed mid-task leaves the report the same; a worker with another build is
refused by name. Below them, the pieces: the split covers every play once, plays files join into
what sim reports (and a play there twice is refused), the digests see a changed file.

    python3 tools/farm/test_farm.py LAB     (LAB: the sugary-lab program; default build/release)
"""
import concurrent.futures
import contextlib
import csv
import hashlib
import importlib
import io
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from unittest import mock

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import dask_python  # noqa: E402

if __name__ == "__main__":
    dask_python.ensure_dask()

import build_digest  # noqa: E402
import farm  # noqa: E402
import plays_file  # noqa: E402
import tasks  # noqa: E402
import worker_task  # noqa: E402

LAB = os.path.join(ROOT, "build", "release", "sugary-lab")
if __name__ == "__main__" and len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
    LAB = os.path.abspath(sys.argv.pop(1))
ASSETS = os.path.join(ROOT, "assets")
FIXTURE_LEVEL = os.path.join(ROOT, "tests", "fixtures", "levels", "boosters.tmx")
TIME_COLUMNS = ("cpu_mean_ms", "cpu_worst_ms")
TIME_KEYS = ("cpu_mean_ms", "cpu_worst_ms", "wall_seconds", "jobs")


def run(cmd, **kw):
    return subprocess.run(cmd, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=600, **kw)


def sim(*args):
    return run([LAB, "sim", *args])


def csv_without_time(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    drop = [rows[0].index(c) for c in TIME_COLUMNS]
    return [[cell for i, cell in enumerate(row) if i not in drop] for row in rows]


def json_without_time(path):
    def strip(value):
        if isinstance(value, dict):
            return {k: strip(v) for k, v in value.items() if k not in TIME_KEYS}
        if isinstance(value, list):
            return [strip(v) for v in value]
        return value

    with open(path, encoding="utf-8") as f:
        return strip(json.load(f))


class Reports:
    """sim's report of some levels and the farm's of the same, in a temporary folder."""

    def __init__(self, test, levels, plays, extra=()):
        self.test, self.levels, self.plays, self.extra = test, levels, plays, list(extra)
        self.dir = test.enterContext(tempfile.TemporaryDirectory(prefix="farm-test."))
        args = [*levels, "--plays", str(plays), "--seed", "11", *self.extra]
        self.expected = sim(*args, "--csv", self.path("sim.csv"), "--json", self.path("sim.json"))
        test.assertEqual(self.expected.returncode, 0, self.expected.stderr)
        self.args = args

    def path(self, name):
        return os.path.join(self.dir, name)

    def farm(self, *cluster, name="farm", **kw):
        return run([sys.executable, os.path.join(HERE, "farm.py"), "sim", *self.args, *cluster, "--lab", LAB,
                    "--csv", self.path(name + ".csv"), "--json", self.path(name + ".json")], **kw)

    def check_same(self, answer, name="farm"):
        self.test.assertEqual(answer.returncode, 0, answer.stderr)
        self.test.assertEqual(csv_without_time(self.path(name + ".csv")), csv_without_time(self.path("sim.csv")))
        self.test.assertEqual(json_without_time(self.path(name + ".json")), json_without_time(self.path("sim.json")))
        # The printed lines too, all but the CPU of each level and the total's times.
        def lines(text):
            return [line.split(", cpu ")[0] for line in text.splitlines()[:-1]]

        self.test.assertEqual(lines(answer.stdout), lines(self.expected.stdout))


@contextlib.contextmanager
def scheduler_with_workers(count, folder, worker_prefix=()):
    """A dask-scheduler on 127.0.0.1 and `count` dask-worker processes of one thread, no nanny (a
    killed worker stays dead); yields (address, [worker processes])."""
    sched_file = os.path.join(folder, "scheduler.json")
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
    procs = [subprocess.Popen(["dask-scheduler", "--host", "127.0.0.1", "--port", "0", "--no-dashboard",
                               "--scheduler-file", sched_file], stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)]
    try:
        deadline = time.monotonic() + 60
        while not os.path.isfile(sched_file) and time.monotonic() < deadline:
            time.sleep(0.1)
        time.sleep(0.2)
        with open(sched_file, encoding="utf-8") as f:
            address = json.load(f)["address"]
        workers = []
        for i in range(count):
            prefix = list(worker_prefix[i]) if i < len(worker_prefix) else []
            workers.append(subprocess.Popen(
                prefix + ["dask-worker", address, "--nthreads", "1", "--no-nanny", "--no-dashboard", "--host",
                          "127.0.0.1", "--local-directory", os.path.join(folder, f"worker{i}")],
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env))
        procs += workers
        yield address, workers
    finally:
        for p in reversed(procs):
            if p.poll() is None:
                p.kill()
            p.wait()


def children_named(pid, name):
    """Processes whose parent is `pid` and whose program is `name`."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="utf-8") as f:
                stat = f.read()
        except OSError:
            continue
        comm = stat[stat.index("(") + 1:stat.rindex(")")]
        ppid = int(stat[stat.rindex(")") + 2:].split()[1])
        if ppid == pid and comm == name[:15]:
            found.append(int(entry))
    return found


@unittest.skipUnless(os.access(LAB, os.X_OK), "sugary-lab is not built")
class FarmAgainstSim(unittest.TestCase):
    def test_a_local_cluster_of_two_gives_what_sim_gives(self):
        reports = Reports(self, ["1-2", FIXTURE_LEVEL], plays=4, extra=["--policy", "greedy", "--futures", "2"])
        for name, cluster in (("shared", ["--local", "2"]), ("uploaded", ["--local", "2", "--upload"])):
            with self.subTest(name):
                reports.check_same(reports.farm(*cluster, "--task-plays", "3", name=name), name=name)

    def test_a_worker_killed_mid_task_changes_nothing(self):
        reports = Reports(self, ["4-7"], plays=8)
        with scheduler_with_workers(2, reports.dir) as (address, workers):
            client = subprocess.Popen(
                [sys.executable, os.path.join(HERE, "farm.py"), "sim", *reports.args, "--scheduler", address,
                 "--task-plays", "2", "--lab", LAB, "--csv", reports.path("farm.csv"), "--json",
                 reports.path("farm.json")], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                stderr=subprocess.PIPE, text=True)
            victim, killed_in_task = workers[0], False
            deadline = time.monotonic() + 120
            while client.poll() is None and time.monotonic() < deadline:
                if children_named(victim.pid, "sugary-lab"):
                    victim.send_signal(signal.SIGKILL)
                    killed_in_task = True
                    break
                time.sleep(0.005)
            out, err = client.communicate(timeout=600)
        self.assertTrue(killed_in_task, "the worker was never seen playing a task")
        reports.check_same(subprocess.CompletedProcess(client.args, client.returncode, out, err))

    @unittest.skipUnless(shutil.which("unshare"), "no unshare to give a worker a file of its own")
    def test_a_worker_with_another_build_is_refused_by_name(self):
        reports = Reports(self, ["1-2"], plays=3)
        changed = reports.path("changed.tmx")
        with open(os.path.join(ASSETS, "Sugary_glen", "levels", "2.tmx"), encoding="utf-8") as f:
            text = f.read()
        with open(changed, "w", encoding="utf-8") as f:
            f.write(text.replace("<map ", "<map  ", 1))
        probe = run(["unshare", "-m", "true"])
        if probe.returncode != 0:
            self.skipTest("unshare cannot make a mount namespace here")
        level2 = os.path.join(ASSETS, "Sugary_glen", "levels", "2.tmx")
        # The worker's machine has another level 2 at the same path.
        other = ["unshare", "-m", "sh", "-c", f'mount --bind "{changed}" "{level2}" && exec "$0" "$@"']
        with scheduler_with_workers(1, reports.dir, worker_prefix=[other]) as (address, _):
            answer = reports.farm("--scheduler", address)
        self.assertEqual(answer.returncode, 4, answer.stderr)
        self.assertIn("has another build", answer.stderr)
        self.assertIn("its assets", answer.stderr)
        self.assertNotIn("its sugary-lab", answer.stderr)
        self.assertFalse(os.path.exists(reports.path("farm.csv")))

    def test_bad_arguments_end_as_sim_ends_them(self):
        cases = [  # (arguments, exit code, words of the message)
            (["0"], 2, "1 to 200"),
            (["3", "--plays", "0"], 2, "--plays must be"),
            (["3", "--policy", "clever"], 2, "--policy must be"),
            (["3", "--fast"], 2, "unknown option"),
            (["3", "--jobs", "4"], 2, "--jobs is not an option of the farm"),
            (["3", "--local", "2", "--scheduler", "tcp://127.0.0.1:1"], 2, "not both"),
            (["3", "--local", "0"], 2, "--local must be at least 1"),
            (["3", "--scheduler", "tcp://127.0.0.1:1", "--wait-workers", "2"], 4, "cannot reach the scheduler"),
            # sim judges the levels while the cluster starts; its refusal comes before the cluster's.
            (["0", "--scheduler", "tcp://127.0.0.1:1", "--wait-workers", "2"], 2, "1 to 200"),
            (["/nonexistent/x.tmx", "--local", "1"], 2, "x.tmx"),
        ]
        for args, code, says in cases:
            with self.subTest(args=args):
                answer = run([sys.executable, os.path.join(HERE, "farm.py"), "sim", *args, "--lab", LAB])
                self.assertEqual(answer.returncode, code, answer.stderr)
                self.assertIn(says, answer.stderr)
                self.assertEqual(answer.stdout, "")

    def test_help_names_the_contract(self):
        for args in (["--help"], ["sim", "--help"], ["sim", "1-3", "--plays", "5", "-h"]):
            with self.subTest(args=args):
                answer = run([sys.executable, os.path.join(HERE, "farm.py"), *args])
                self.assertEqual(answer.returncode, 0)
                for word in ("--scheduler", "--local", "--plays", "--seed", "--policy", "--game-mode", "--csv",
                             "--json", "--upload", "shared folder", "digest", "exit codes"):
                    self.assertIn(word, answer.stdout)
                self.assertNotIn("plays in", answer.stdout)  # nothing was played


@unittest.skipUnless(os.access(LAB, os.X_OK), "sugary-lab is not built")
class PlaysFiles(unittest.TestCase):
    def setUp(self):
        self.dir = self.enterContext(tempfile.TemporaryDirectory(prefix="farm-plays."))

    def plays_of(self, *args):
        out = os.path.join(self.dir, f"part{len(os.listdir(self.dir))}")
        answer = sim(*args, "--jobs", "2", "--plays-out", out)
        self.assertEqual(answer.returncode, 0, answer.stderr)
        with open(out, "rb") as f:
            return f.read()

    def report(self, data):
        path = os.path.join(self.dir, "joined")
        with open(path, "wb") as f:
            f.write(data)
        return sim("1-3", "--plays", "4", "--seed", "7", "--plays-in", path, "--csv", path + ".csv"), path + ".csv"

    def test_tasks_joined_are_reported_as_one_run(self):
        # Levels 3 and 1 whole in one task (in that order), level 2 in two seed ranges, joined out
        # of order.
        parts = [([1], self.plays_of("2", "--plays", "2", "--seed", "9")),
                 ([2, 0], self.plays_of("3", "1", "--plays", "4", "--seed", "7")),
                 ([1], self.plays_of("2", "--plays", "2", "--seed", "7"))]
        answer, got = self.report(plays_file.join(parts, 1.5))
        self.assertEqual(answer.returncode, 0, answer.stderr)
        whole = os.path.join(self.dir, "whole.csv")
        self.assertEqual(sim("1-3", "--plays", "4", "--seed", "7", "--csv", whole).returncode, 0)
        self.assertEqual(csv_without_time(got), csv_without_time(whole))

    def test_a_play_twice_or_missing_is_refused(self):
        whole = self.plays_of("1-2", "--plays", "4", "--seed", "7")
        third = self.plays_of("3", "--plays", "4", "--seed", "7")
        twice = self.plays_of("3", "--plays", "1", "--seed", "8")
        cases = [  # (parts, words of sim's refusal)
            ([([0, 1], whole), ([2], third), ([2], twice)], "is there twice"),
            ([([0, 1], whole)], "is missing"),
            ([([0, 1], whole), ([1], third)], "is there twice"),
        ]
        for parts, says in cases:
            with self.subTest(says=says):
                answer, _ = self.report(plays_file.join(parts, 1.0))
                self.assertEqual(answer.returncode, 2)
                self.assertIn(says, answer.stderr)

    def test_a_cut_file_or_another_builds_is_refused(self):
        data = self.plays_of("1", "--plays", "2")
        with self.assertRaises(plays_file.PlaysFileError):
            plays_file.join([([0], data[:-3])], 1.0)
        with self.assertRaises(plays_file.PlaysFileError):  # a level the task did not have
            plays_file.join([([], data)], 1.0)
        other = bytearray(data)
        other[8] += 1  # a result of another size
        with self.assertRaises(plays_file.PlaysFileError):
            plays_file.join([([0], data), ([1], bytes(other))], 1.0)


class Split(unittest.TestCase):
    CASES = [  # (each level's cost of a play, plays, seed, threads, plays of a task at most)
        ([1.0, 1.0, 1.0], 10, 5, 1, 4),
        ([1.0] * 200, 1000, 1, 8, 500),
        ([0.3, 2.5, 1.0, 1.0, 0.2, 2.5, 0.9], 3, 1, 2, 10),
        ([1.0], 1, 0, 4, 1),
        ([0.5, 1.5, 1.0, 1.0, 1.0], 7, 2, 3, 7),
        ([2.0, 0.1, 0.1, 0.1], 12, 11, 2, 5),
        ([1.0, 1.0], 5, 1, 1, 500),
        ([1.0, 3.0], 600, 1, 2, 500),
    ]

    @staticmethod
    def cost(costs, t):
        return len(t.places) * t.plays * sum(costs[p] for p in t.places) / len(t.places)

    def test_every_play_once_and_no_task_above_its_most(self):
        for costs, plays, seed, threads, most in self.CASES:
            with self.subTest(costs=costs, plays=plays, threads=threads, most=most):
                work = tasks.split(costs, plays, seed, threads, most=most)
                covered = [(p, s) for t in work for p in t.places for s in range(t.seed, t.seed + t.plays)]
                self.assertEqual(sorted(covered), [(p, seed + k) for p in range(len(costs)) for k in range(plays)])
                self.assertTrue(all(1 <= len(t.places) * t.plays <= most for t in work), work)
                # A task of several levels plays each with all the run's seeds (one sim command).
                self.assertTrue(all(len(t.places) == 1 or (t.seed, t.plays) == (seed, plays) for t in work), work)

    def test_dearest_levels_first_ties_in_the_runs_order(self):
        for costs, plays, seed, threads, most in self.CASES:
            with self.subTest(costs=costs, plays=plays, threads=threads):
                first_seen = list(dict.fromkeys(p for t in tasks.split(costs, plays, seed, threads, most=most)
                                                for p in t.places))
                self.assertEqual(first_seen, sorted(range(len(costs)), key=lambda p: -costs[p]))

    def test_tasks_shrink_to_the_least_toward_the_end(self):
        costs = [0.2 + (level * 37 % 23) / 10 for level in range(200)]
        for threads in (2, 4, 8):
            with self.subTest(threads=threads):
                work = tasks.split(costs, 50, 1, threads)
                sizes = [self.cost(costs, t) for t in work]
                self.assertGreater(sizes[0], 10 * tasks.LEAST_COST)
                self.assertTrue(all(size <= 1.5 * tasks.LEAST_COST for size in sizes[-2 * threads:]), sizes)
                # Not a crowd of tiny tasks either: each start-up stays a small share of the work.
                self.assertLess(len(work), sum(sizes) / tasks.LEAST_COST / 3, len(work))
                self.assertTrue(all(a >= b / 1.5 for a, b in zip(sizes, sizes[1:])), sizes)

    def test_a_planner_asked_for_other_sizes_midway_still_plays_everything_once(self):
        asked = [1, 60, 5, 200, 0.5, 30]  # the least cost of each task in turn, as a run's pace moves
        for costs, plays, seed, threads, most in self.CASES:
            with self.subTest(costs=costs, plays=plays, threads=threads, most=most):
                planner, work = tasks.Planner(costs, plays, seed, threads, most=most), []
                while (t := planner.next(least=asked[len(work) % len(asked)])) is not None:
                    work.append(t)
                covered = [(p, s) for t in work for p in t.places for s in range(t.seed, t.seed + t.plays)]
                self.assertEqual(sorted(covered), [(p, seed + k) for p in range(len(costs)) for k in range(plays)])
                self.assertTrue(all(1 <= len(t.places) * t.plays <= most for t in work), work)
                self.assertTrue(all(len(t.places) == 1 or (t.seed, t.plays) == (seed, plays) for t in work), work)
                self.assertAlmostEqual(planner.left, 0, places=6)

    def test_cheaper_plays_make_fewer_larger_tasks(self):
        costs = [0.2 + (level * 37 % 23) / 10 for level in range(200)]
        cases = [  # (guessed cost done, its seconds, the least cost of a task after)
            (0, 0, tasks.LEAST_COST),  # nothing timed yet
            (100, 8.0, 100 * tasks.MIN_TASK_SECONDS / 8.0),
            (100, 0.2, 100 * tasks.MIN_TASK_SECONDS / 0.2),
        ]
        counts = []
        for cost, seconds, least in cases:
            with self.subTest(cost=cost, seconds=seconds):
                pace = tasks.Pace()
                if cost:
                    pace.add(cost / 2, seconds / 2)
                    pace.add(cost / 2, seconds / 2)
                self.assertAlmostEqual(pace.least(), least)
                planner, work = tasks.Planner(costs, 50, 1, 8), []
                while (t := planner.next(least=pace.least())) is not None:
                    work.append(t)
                counts.append(len(work))
                tail = [planner.cost(t) for t in work[-8:]]
                self.assertTrue(all(size >= min(least, 50 * min(costs)) * 0.5 for size in tail), (least, tail))
        self.assertGreater(counts[1], counts[0])  # 80 ms a play: smaller tasks than of 20 plays
        self.assertLess(counts[2], counts[0])  # ten times cheaper: fewer, larger tasks

    def test_small_runs_split_as_planned(self):
        cases = [  # (costs, plays, threads, least, tasks as (places, seed, plays))
            ([1.0, 3.0], 4, 1, 2, [((1,), 1, 2), ((1,), 3, 1), ((1,), 4, 1), ((0,), 1, 2), ((0,), 3, 2)]),
            ([1.0, 1.0, 1.0, 1.0], 2, 1, 2, [((0, 1), 1, 2), ((2,), 1, 2), ((3,), 1, 2)]),
            ([1.0, 1.0], 3, 1, 10, [((0, 1), 1, 3)]),
            ([1.0], 5, 1, 2, [((0,), 1, 2), ((0,), 3, 3)]),  # no sliver of one play left alone
        ]
        for costs, plays, threads, least, want in cases:
            with self.subTest(costs=costs, plays=plays, least=least):
                got = [tuple(t) for t in tasks.split(costs, plays, 1, threads, least=least)]
                self.assertEqual(got, want)


class Digests(unittest.TestCase):
    def test_a_changed_renamed_or_added_file_changes_the_assets_digest(self):
        with tempfile.TemporaryDirectory() as root:
            for name, text in (("a.txt", "one"), ("sub/b.txt", "two")):
                os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
                with open(os.path.join(root, name), "w") as f:
                    f.write(text)
            def write(name, text):
                with open(os.path.join(root, name), "w") as f:
                    f.write(text)

            seen = {build_digest.tree_digest(root)}
            steps = [lambda: write("a.txt", "One"),
                     lambda: os.rename(os.path.join(root, "sub", "b.txt"), os.path.join(root, "sub", "c.txt")),
                     lambda: write("d.txt", "")]
            for step in steps:
                step()
                digest = build_digest.tree_digest(root)
                self.assertNotIn(digest, seen)
                seen.add(digest)

    def test_threads_at_once_read_a_file_once_and_a_reload_keeps_its_digest(self):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, "sugary-lab")
            with open(path, "wb") as f:
                f.write(os.urandom(3 << 20))
            reads, real_open = [], open

            def counted(name, *args, **kw):
                if name == path:
                    reads.append(name)
                return real_open(name, *args, **kw)

            # SETTLE_NS below zero: the file just written counts as settled.
            with mock.patch("builtins.open", counted), mock.patch.object(build_digest, "SETTLE_NS", -(1 << 62)):
                with concurrent.futures.ThreadPoolExecutor(8) as pool:
                    digests = set(pool.map(lambda _: build_digest.file_digest(path), range(8)))
                importlib.reload(build_digest)  # as Dask does for every worker that joins
                digests.add(build_digest.file_digest(path))
                self.assertEqual(len(reads), 1)
                with real_open(path, "r+b") as f:
                    f.write(b"changed")
                changed = build_digest.file_digest(path)
            with real_open(path, "rb") as f:
                self.assertEqual(changed, hashlib.sha256(f.read()).hexdigest())
            self.assertEqual(len(digests), 1)
            self.assertNotIn(changed, digests)
            self.assertEqual(len(reads), 2)

    @unittest.skipUnless(os.access(LAB, os.X_OK), "sugary-lab is not built")
    def test_a_task_refuses_a_digest_not_its_own_and_plays_its_own(self):
        mine = build_digest.build_digest(LAB, ASSETS, [FIXTURE_LEVEL])
        task = {"lab": LAB, "assets": ASSETS, "level_files": [FIXTURE_LEVEL], "levels": ["1", {"file": 0}],
                "seed": 3, "plays": 2, "sim_args": [], "digest": mine, "bundle_id": None}
        rows = plays_file.plays(worker_task.run_task(task)["plays"])[1]
        self.assertEqual([(lv, s) for lv, s, _ in rows], [(0, 3), (0, 4), (1, 3), (1, 4)])
        for part, named in (("lab", "its sugary-lab"), ("assets", "its assets"), ("levels", "its level files")):
            with self.subTest(part=part):
                answer = worker_task.run_task(dict(task, digest=dict(mine, **{part: "0" * 64})))
                self.assertIn("another build", answer.get("refused", ""))
                self.assertIn(named, answer["refused"])
                self.assertEqual(answer["refused"].count("against"), 1)


class Arguments(unittest.TestCase):
    def test_sims_options_pass_through_and_the_farms_stay(self):
        cases = [  # (argv, levels, sim_args, farm's own)
            (["1-3", "--plays", "50", "--local=4"], ["1-3"], [], {"plays": "50", "local": 4}),
            (["2", "--futures", "3", "5"], ["2", "5"], ["--futures", "3"], {}),
            (["2", "--game-mode=boss", "--policy", "greedy"], ["2"], ["--game-mode", "boss", "--policy", "greedy"], {}),
            (["2", "--new-flag", "--other=7", "--upload"], ["2"], ["--new-flag", "--other=7"], {"upload": True}),
            (["x.tmx", "--csv", "a.csv", "--seed=9"], ["x.tmx"], [], {"csv": "a.csv", "seed": "9"}),
        ]
        for argv, levels, sim_args, own in cases:
            with self.subTest(argv=argv):
                got = farm.parse(argv)
                self.assertEqual(got["levels"], levels)
                self.assertEqual(got["sim_args"], sim_args)
                for key, value in own.items():
                    self.assertEqual(got[key], value)

    def test_levels_one_each_in_sims_order(self):
        levels, files = farm.expand_levels(["3-5", "a.tmx", "9", "a.tmx"])
        self.assertEqual(levels, ["3", "4", "5", {"file": 0}, "9", {"file": 1}])
        self.assertEqual(files, [os.path.abspath("a.tmx")] * 2)


if __name__ == "__main__":
    unittest.main()
