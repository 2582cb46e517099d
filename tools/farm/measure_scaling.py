#!/usr/bin/env python3
"""Measures the farm's scaling on this machine: the same sim run with `farm.py --local W` for
each W, and once with `sugary-lab sim --jobs W` for the largest W, on the same cores.

    python3 tools/farm/measure_scaling.py                         # 1000 greedy plays of 1-200
    python3 tools/farm/measure_scaling.py --plays 100 --workers 2,4,8

Prints each run's wall time (from the farm's start, its local cluster's start included) and
CPU time (every process of the run: the farm, Dask's workers and nannies, the sims), the scaling
from the fewest workers (100 % is linear) and the farm's cost over sim --jobs, in wall time and
in CPU time; each report is checked to be sim's own (the CPU columns aside). The machine's load
average is printed with each run: on a machine that others load, the wall times measure the
share of the cores a run was given as much as the run, and the CPU times are the steadier figure.
"""
import argparse
import os
import resource
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(cmd):
    """(wall seconds, CPU seconds of the command and everything it started)."""
    start, cpu = time.monotonic(), children_cpu()
    done = subprocess.run(cmd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode not in (0, 3):
        sys.exit(f"measure: {' '.join(cmd)} ended with {done.returncode}: {done.stderr.strip()}")
    return time.monotonic() - start, children_cpu() - cpu


def csv_without_cpu(path):
    with open(path, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split(",") for line in f]
    return [row[:17] + row[19:] for row in rows]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", default="1-200")
    parser.add_argument("--plays", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--policy", default="greedy")
    parser.add_argument("--workers", default="2,4,8", help="worker counts, comma-separated (default 2,4,8)")
    parser.add_argument("--lab", default=os.path.join(ROOT, "build", "release", "sugary-lab"))
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"),
                        help="the resource root (a copy keeps the runs the same while the checkout changes)")
    args = parser.parse_args(argv)
    counts = sorted(int(w) for w in args.workers.split(","))
    work = [args.levels, "--plays", str(args.plays), "--seed", str(args.seed), "--policy", args.policy,
            "--assets", args.assets]
    print(f"work: levels {args.levels}, {args.plays} {args.policy} plays each from seed {args.seed}; "
          f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores", flush=True)
    with tempfile.TemporaryDirectory(prefix="farm-scaling.") as tmp:
        walls, cpus = {}, {}
        for w in counts:
            out = os.path.join(tmp, f"farm{w}.csv")
            walls[w], cpus[w] = timed([sys.executable, os.path.join(HERE, "farm.py"), "sim", *work, "--local",
                                       str(w), "--lab", args.lab, "--csv", out])
            print(f"farm --local {w}: {walls[w]:.1f} s, {cpus[w]:.1f} s of CPU; load average "
                  f"{os.getloadavg()[1]:.1f} over the last 5 minutes", flush=True)
        top = counts[-1]
        sim_csv = os.path.join(tmp, "sim.csv")
        sim_wall, sim_cpu = timed([args.lab, "sim", *work, "--jobs", str(top), "--csv", sim_csv])
        print(f"sugary-lab sim --jobs {top}: {sim_wall:.1f} s, {sim_cpu:.1f} s of CPU; load average "
              f"{os.getloadavg()[1]:.1f} over the last 5 minutes", flush=True)
        same = all(csv_without_cpu(os.path.join(tmp, f"farm{w}.csv")) == csv_without_cpu(sim_csv) for w in counts)
    base = counts[0]
    print(f"{'workers':>8} {'wall s':>8} {'speed-up':>9} {'of linear':>10}")
    for w in counts:
        speedup = walls[base] / walls[w]
        print(f"{w:>8} {walls[w]:>8.1f} {speedup:>9.2f} {speedup / (w / base):>9.0%}")
    print(f"farm --local {top} over sim --jobs {top}: {walls[top] / sim_wall - 1:+.1%} wall, "
          f"{cpus[top] / sim_cpu - 1:+.1%} CPU")
    print(f"reports the same as sim's: {'yes' if same else 'NO'}; load average now {os.getloadavg()[0]:.1f}")
    return 0 if same else 1


if __name__ == "__main__":
    sys.path.insert(0, HERE)
    import dask_python

    dask_python.ensure_dask()
    sys.exit(main(sys.argv[1:]))
