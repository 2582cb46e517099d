"""What the scripted reward checks (ShopScripts.py, DailyScripts.py) share: the lab and the
scripts folder from the command line, a store prepared with `save`, a script played on it
with its dumps read back, and the failures gathered until every check has run."""
import json
import os
import subprocess
import sys
import tempfile

LAB, SCRIPTS = sys.argv[1], sys.argv[2]
failures = []


def run(*args):
    return subprocess.run([LAB, *args], capture_output=True, text=True, timeout=300)


def prepared_store(folder, **keys):
    """A save of a returning player at level 7 with the given keys, set in their order."""
    store = os.path.join(folder, "progress.db")
    assert run("save", "init", "--store", store).returncode == 0
    for key, value in {"AvailableLevelIndex": 7, **keys}.items():
        done = run("save", "set", key, str(value), "--store", store)
        assert done.returncode == 0, done.stderr
    return store


def play(script, store, *options):
    """The dumps of SCRIPTS/script played on the store; none (and a failure) if it ends badly."""
    done = run("script", os.path.join(SCRIPTS, script), "--store", store, *options)
    if done.returncode != 0:
        failures.append(f"{script}: exit {done.returncode}: {done.stderr.strip()[-300:]}")
        return []
    return [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]


def stored(store):
    return json.loads(run("save", "show", "--store", store).stdout)["keys"]


def expect(what, got, wanted):
    if got != wanted:
        failures.append(f"{what}: got {got!r}, wanted {wanted!r}")


def run_checks(checks):
    """Runs each (name, check) in a folder of its own, prints the failures and exits with 1
    if there were any."""
    with tempfile.TemporaryDirectory() as tmp:
        for name, check in checks:
            folder = os.path.join(tmp, name)
            os.makedirs(folder)
            check(folder)
    for f in failures:
        print("FAIL", f)
    sys.exit(1 if failures else 0)
