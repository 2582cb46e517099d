"""How the tuner plays its rounds: `sugary-lab sim` on this machine, or the same sim on a Dask
cluster through tools/farm (--scheduler URL or --local WORKERS), which reports the same rows.
On a terminal the sim's or the farm's progress line (plays done of plays asked, time left) shows
on standard error while a round plays."""
import csv
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FARM = os.path.normpath(os.path.join(HERE, "..", "farm", "farm.py"))

_cluster = []  # farm options of every round, or none: this machine


def configure(scheduler=None, local=None):
    """Every round after this runs on the cluster at `scheduler` or a local one of `local` workers."""
    global _cluster
    _cluster = ["--scheduler", scheduler] if scheduler else ["--local", str(local)] if local else []


def sim_command(lab, levels, plays, seed, jobs, assets, out):
    args = [*map(str, levels), "--plays", str(plays), "--seed", str(seed), "--policy", "greedy", "--csv", out]
    if assets:
        args += ["--assets", assets]
    if _cluster:
        return [sys.executable, FARM, "sim", *args, "--lab", lab, *_cluster]
    return [lab, "sim", *args] + (["--jobs", str(jobs)] if jobs else [])


def simulate(lab, levels, plays, seed, jobs, assets):
    """sim's CSV rows by level number."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "sim.csv")
        shown = sys.stderr.isatty()
        done = subprocess.run(sim_command(lab, levels, plays, seed, jobs, assets, out), stdout=subprocess.DEVNULL,
                              stderr=None if shown else subprocess.PIPE, text=True)
        if done.returncode not in (0, 3):
            said = "" if shown else ": " + done.stderr.strip()
            raise RuntimeError(f"sim failed ({done.returncode}){said}")
        if done.returncode == 3 and not shown:
            print(done.stderr.strip(), file=sys.stderr)
        with open(out, newline="", encoding="utf-8") as f:
            return {int(row["level"]): row for row in csv.DictReader(f)}
