#!/usr/bin/env python3
"""Runs `sugary-lab sim` on a Dask cluster: the same report as one machine, from many.

    python3 tools/farm/farm.py sim 1-200 --plays 1000 --policy greedy --local 8 --csv sim.csv
    python3 tools/farm/farm.py sim 1-200 --plays 1000 --policy greedy --scheduler tcp://HOST:8786

See USAGE below (farm.py --help) for the whole contract.
"""
import contextlib
import io
import json
import hashlib
import logging
import os
import subprocess
import sys
import tarfile
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import build_digest  # noqa: E402
import level_cost  # noqa: E402
import plays_file  # noqa: E402
import progress  # noqa: E402
import tasks as farm_tasks  # noqa: E402

USAGE = """\
usage: farm.py sim LEVEL... [--plays N] [--seed S] [--policy P] [--game-mode M]
                   [--scheduler tcp://HOST:8786 | --local WORKERS] [--csv FILE] [--json FILE]
                   [--assets DIR] [--lab PATH] [--upload] [--task-plays K] [SIM OPTION...]

Plays the levels as `sugary-lab sim` does, on the workers of a Dask cluster, and writes the same
report: the same lines on standard output, and with --csv and --json the same CSV and JSON as
`sugary-lab sim` run on one machine with the same arguments, byte for byte but for the figures of
time (the CPU columns, wall_seconds, and jobs: the workers' threads).

  LEVEL, --plays, --seed, --policy, --game-mode, --csv, --json: as sugary-lab sim's (sim --help);
                   every other option of sim is passed through to it as well (--futures K,
                   --game-mode M; any other that takes a value written --name=VALUE)
  --scheduler URL  the Dask scheduler of a running cluster (tcp://HOST:8786)
  --local N        starts a cluster of N workers on this machine for the run: threads of the
                   farm's own process, each running one sim at a time, on no network port
                   (the default: --local with one worker a core)
  --assets DIR     the resource root (default: assets/ beside tools/)
  --lab PATH       the sugary-lab program (default: build/release/sugary-lab)
  --upload         sends the lab, the assets and the level files to the workers with the run,
                   instead of the workers finding them at the same paths (a shared folder)
  --task-plays K   plays of a task at most (default 500)
  --wait-workers S seconds to wait for a worker to join or to come back (default 120)

The work is split into tasks of (levels, seeds); each runs `sugary-lab sim --jobs 1` on one
worker thread and hands back its plays (sim --plays-out); the plays of all tasks are reported by
the local sugary-lab (sim --plays-in), which computes every figure as sim does. The dearest
levels go first (a play's cost guessed from the level's moves); the tasks go out as the run goes,
twice as many as the threads at a time, and shrink toward its end (to some 0.4 s each, from what
the finished tasks took), so the workers finish near together.

Same build everywhere: each task carries the SHA-256 digests of the lab, of every file of the
assets and of the level files given by path. A worker whose copy differs refuses the task, and
the run stops with a message naming the worker and what differs. Put the build on the workers
either in a shared folder mounted at the same path on every machine (an NFS export of the
checkout, or an rsync of build/release/sugary-lab and assets/ to the same path), or with --upload
(the workers then need only Debian's packages: bash scripts/setup.sh).

A worker that dies mid-task has its task played again by another worker; a task whose sim fails
is tried twice more; a play that does not settle is reported as sim reports it (the line that
replays it, exit code 3). A task's plays count once, from the one run of it that finished.

On a terminal, standard error shows the plays done of the plays asked and the time left.
exit codes: 0 done, 2 bad arguments or level, 3 some play did not settle, 4 the cluster could not
play the run (no scheduler or workers, a worker with another build, a task failing every try)
"""

# Options of sim that take a value, so "--seed 5" is not read as an option and a level.
SIM_VALUE_OPTIONS = {"--plays", "--seed", "--policy", "--game-mode", "--futures", "--csv", "--json", "--assets"}
FARM_VALUE_OPTIONS = {"--scheduler", "--local", "--lab", "--task-plays", "--wait-workers"}
FARM_FLAGS = {"--upload"}
NOT_FOR_THE_FARM = {
    "--jobs": "the farm plays as many plays at once as its workers have threads (--local N)",
    "--plays-in": "the farm uses it itself",
    "--plays-out": "the farm uses it itself",
    "--dry-run": "the farm uses it itself",
}
TASK_RETRIES = 2


class FarmError(Exception):
    """The cluster could not play the run (exit code 4)."""


class UsageError(Exception):
    """Bad arguments of the farm's own (exit code 2)."""


def parse(argv):
    """{levels, sim_args (for every sim, the farm's own and --plays/--seed/--csv/--json/--assets
    taken out), plays, seed, csv, json, assets, scheduler, local, lab, upload, task_plays}."""
    run = {"levels": [], "sim_args": [], "plays": 100, "seed": 1, "csv": None, "json": None,
           "assets": os.path.join(ROOT, "assets"), "scheduler": None, "local": None,
           "lab": os.path.join(ROOT, "build", "release", "sugary-lab"), "upload": False, "task_plays": None,
           "wait_workers": 120.0}
    i = 0
    while i < len(argv):
        a = argv[i]
        name, eq, inline = a.partition("=")
        if not a.startswith("-") or a == "-":
            run["levels"].append(a)
            i += 1
            continue
        if name in NOT_FOR_THE_FARM:
            raise UsageError(f"{name} is not an option of the farm: {NOT_FOR_THE_FARM[name]}")
        if name in FARM_FLAGS:
            if eq:
                raise UsageError(f"{name} takes no value")
            run[name[2:]] = True
            i += 1
            continue
        if name in SIM_VALUE_OPTIONS or name in FARM_VALUE_OPTIONS:
            if eq:
                value = inline
                i += 1
            elif i + 1 < len(argv):
                value = argv[i + 1]
                i += 2
            else:
                raise UsageError(f"{name} needs a value")
            key = name[2:].replace("-", "_")
            if name in FARM_VALUE_OPTIONS or key in ("plays", "seed", "csv", "json", "assets"):
                run[key] = value
            else:
                run["sim_args"] += [name, value]
            continue
        run["sim_args"].append(a)  # another option of sim: passed as it stands
        i += 1
    run["assets"], run["lab"] = os.path.abspath(run["assets"]), os.path.abspath(run["lab"])
    if run["scheduler"] and run["local"]:
        raise UsageError("give --scheduler or --local, not both")
    for key, low in (("local", 1), ("task_plays", 1)):
        if run[key] is not None:
            try:
                run[key] = int(run[key])
            except ValueError:
                raise UsageError(f"--{key.replace('_', '-')} must be a number, not '{run[key]}'") from None
            if run[key] < low:
                raise UsageError(f"--{key.replace('_', '-')} must be at least {low}")
    try:
        run["wait_workers"] = float(run["wait_workers"])
    except ValueError:
        raise UsageError(f"--wait-workers must be a number of seconds, not '{run['wait_workers']}'") from None
    return run


def sim_command(run, *extra, plays=None, seed=None, levels=None):
    cmd = [run["lab"], "sim", *(run["levels"] if levels is None else levels),
           "--plays", str(run["plays"] if plays is None else plays),
           "--seed", str(run["seed"] if seed is None else seed), "--assets", run["assets"], *run["sim_args"]]
    return cmd + list(extra)


def expand_levels(args):
    """sim's level arguments one level each, in sim's order: numbers as text, files as
    {"file": I} with the files' absolute paths."""
    levels, files = [], []
    for a in args:
        lo, dash, hi = a.partition("-")
        if a.isdigit() or (dash and lo.isdigit() and hi.isdigit()):
            levels += [str(n) for n in range(int(lo), int(hi if dash else lo) + 1)]
        else:
            files.append(os.path.abspath(a))
            levels.append({"file": len(files) - 1})
    return levels, files


def make_bundle(lab, assets, level_files):
    """The build as one tar.gz for --upload: sugary-lab, assets/ and levels/I/NAME."""
    import worker_task

    buf = io.BytesIO()
    with tarfile.open(fileobj=buf, mode="w:gz", compresslevel=1) as tar:
        tar.add(lab, arcname="sugary-lab")
        tar.add(assets, arcname="assets")
        for i, path in enumerate(level_files):
            tar.add(path, arcname=worker_task.bundle_place(i, path))
    return buf.getvalue()


@contextlib.contextmanager
def cluster(run):
    import dask
    from distributed import Client, LocalCluster

    logging.getLogger("distributed").setLevel(logging.ERROR)
    if run["scheduler"]:
        try:
            client = Client(run["scheduler"], timeout=max(1.0, min(30.0, run["wait_workers"])))
        except OSError as e:
            raise FarmError(f"cannot reach the scheduler {run['scheduler']}: {e}") from None
        with client:
            yield client
        return
    # The local workers are threads of this process: a task only waits on its sim, so they need no
    # process of their own, and sixteen Python processes (a worker and a nanny each) would cost more
    # CPU than the farm's every other part.
    workers = run["local"] or os.cpu_count() or 1
    # A worker holds only the task it plays, so one that is free takes the next of the split's order
    # instead of another worker's queue (which could leave it idle at the run's end).
    with dask.config.set({"distributed.scheduler.worker-saturation": 1.0}), \
            LocalCluster(n_workers=workers, threads_per_worker=1, processes=False, dashboard_address=None,
                         silence_logs=logging.ERROR) as local, Client(local) as client:
        yield client


def wait_for_threads(client, seconds):
    try:
        client.wait_for_workers(1, timeout=seconds)
    except Exception:
        raise FarmError(f"no worker joined the scheduler in {seconds:g} s") from None
    return sum(client.nthreads().values())


def play_tasks(client, run, levels, level_files, digest):
    """Every task's plays file, by task; raises FarmError."""
    from distributed import wait

    from distributed.diagnostics.plugin import UploadFile

    # Sent to every worker, and to any that joins later; one plugin each, replaced run after run.
    for module in ("build_digest.py", "worker_task.py"):
        client.register_worker_plugin(UploadFile(os.path.join(HERE, module)), name=f"sugary-farm-{module}")
    import worker_task

    threads = wait_for_threads(client, run["wait_workers"])
    total = len(levels) * int(run["plays"])
    costs = level_cost.play_costs(levels, run["assets"], level_files)
    planner = farm_tasks.Planner(costs, int(run["plays"]), int(run["seed"]), threads,
                                 most=run["task_plays"] or farm_tasks.MOST_PLAYS)
    pace = farm_tasks.Pace()
    bundle = bundle_id = None
    if run["upload"]:
        bundle_bytes = make_bundle(run["lab"], run["assets"], level_files)
        bundle_id = hashlib.sha256(json.dumps(digest, sort_keys=True).encode()).hexdigest()[:24]
        bundle = client.scatter(bundle_bytes)
    futures, work = {}, []

    def submit_more(threads_now):
        # Twice the threads in flight: a worker that finishes finds the next task waiting, and the
        # tasks not yet out are sized with what the finished ones tell of a play's cost.
        while len(futures) - len(results) < 2 * max(1, threads_now):
            t = planner.next(least=pace.least())
            if t is None:
                return
            task = {"lab": run["lab"], "assets": run["assets"], "level_files": level_files,
                    "levels": [levels[place] for place in t.places], "seed": t.seed, "plays": t.plays,
                    "sim_args": run["sim_args"], "digest": digest, "bundle_id": bundle_id}
            # The workers take the tasks in the planner's order: the first has the highest priority.
            future = client.submit(worker_task.run_task, task, bundle, pure=False, retries=TASK_RETRIES,
                                   priority=-len(work))
            futures[future] = t
            work.append(t)

    shown = progress.Progress(total)
    results, lonely_since = {}, None
    submit_more(threads)
    pending = set(futures)
    try:
        while pending:
            try:
                done, pending = wait(list(pending), timeout=2, return_when="FIRST_COMPLETED")
            except TimeoutError:  # none finished in the last two seconds
                done = set()
            for future in done:
                t = futures[future]
                try:
                    answer = future.result()
                except Exception as e:
                    raise FarmError(f"the task of levels {describe(run, levels, t)} failed on every try: "
                                    f"{type(e).__name__}: {e}") from None
                if "refused" in answer:
                    raise FarmError(answer["refused"] + "; put the same build on every worker (farm.py --help)")
                results[t] = answer["plays"]
                pace.add(planner.cost(t), answer["seconds"])
                shown.add(len(t.places) * t.plays)
            threads_now = sum(client.nthreads().values())
            submit_more(threads_now)
            pending = {f for f in futures if futures[f] not in results}
            if threads_now:
                lonely_since = None
            elif lonely_since is None:
                lonely_since = time.monotonic()
            elif time.monotonic() - lonely_since > run["wait_workers"]:
                raise FarmError(f"every worker has left and none came back in {run['wait_workers']:g} s")
    finally:
        shown.close()
        if pending:
            client.cancel(list(pending))
    return [(t.places, results[t]) for t in work], threads


def describe(run, levels, t):
    names = [levels[place] if isinstance(levels[place], str) else f"file #{levels[place]['file'] + 1}"
             for place in t.places]
    return f"{' '.join(names)} seeds {t.seed}-{t.seed + t.plays - 1}"


def farm_sim(argv):
    try:
        run = parse(argv)
    except UsageError as e:
        print(f"farm: {e} (try --help)", file=sys.stderr)
        return 2
    if not run["levels"]:
        print("farm: no LEVEL given (try --help)", file=sys.stderr)
        return 2
    if not os.access(run["lab"], os.X_OK):
        print(f"farm: no sugary-lab at {run['lab']} (build it: bash scripts/build.sh release sugary-lab, "
              "or give --lab)", file=sys.stderr)
        return 2
    # sim itself judges the arguments and the levels, with its own messages, while the cluster
    # starts; nothing is played before it has passed them, and its refusal comes first.
    checking = subprocess.Popen(sim_command(run, "--dry-run"), stdin=subprocess.DEVNULL)
    start = time.monotonic()
    levels, level_files = expand_levels(run["levels"])
    try:
        digest = build_digest.build_digest(run["lab"], run["assets"], level_files)
    except OSError as e:
        if checking.wait() != 0:
            return checking.returncode
        print(f"farm: cannot read the build: {e}", file=sys.stderr)
        return 2
    try:
        with cluster(run) as client:
            if checking.wait() != 0:
                return checking.returncode
            parts, threads = play_tasks(client, run, levels, level_files, digest)
    except FarmError as e:
        if checking.wait() != 0:
            return checking.returncode
        print(f"farm: {e}", file=sys.stderr)
        return 4
    with tempfile.TemporaryDirectory(prefix="sugary-farm.") as tmp:
        joined = os.path.join(tmp, "plays")
        with open(joined, "wb") as f:
            f.write(plays_file.join(parts, time.monotonic() - start))
        report = ["--jobs", str(threads), "--plays-in", joined]
        if run["csv"]:
            report += ["--csv", run["csv"]]
        if run["json"]:
            report += ["--json", run["json"]]
        return subprocess.run(sim_command(run, *report), stdin=subprocess.DEVNULL).returncode


def main(argv):
    if not argv or "--help" in argv or "-h" in argv:
        print(USAGE, end="")
        return 0
    if argv[0] != "sim":
        print(f"farm: unknown command '{argv[0]}': the farm runs sim (try --help)", file=sys.stderr)
        return 2
    import dask_python

    dask_python.ensure_dask()
    return farm_sim(argv[1:])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
