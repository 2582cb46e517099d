"""What a Dask worker does with one task of the farm: checks that it holds the client's build
(the digests sent with the task), then plays the task's levels and seeds with `sugary-lab sim
--jobs 1 --plays-out` and hands the plays file back. Every worker thread runs one task at a time.

A worker whose build differs answers with a refusal instead of plays: a refusal is not retried.
A sim that fails (killed, or an exit code other than 0 and 3) raises, so Dask retries the task;
a worker that dies has its task rerun elsewhere by the scheduler. A task's plays come back only
from the one run that finished, so no play is counted twice.

This module is sent to every worker by the client (Client.upload_file), with build_digest."""
import ctypes
import io
import os
import shutil
import signal
import socket
import subprocess
import tarfile
import tempfile
import threading
import time

import build_digest

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1
_unpack_lock = threading.Lock()


def _die_with_parent():
    # A worker killed mid-task takes its sim with it instead of leaving it playing for no one.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def unpack_bundle(bundle, bundle_id):
    """Unpacks an uploaded build (a tar of sugary-lab, assets/ and levels/I/NAME) once per worker
    machine, into the temporary folder; returns its folder."""
    top = os.path.join(tempfile.gettempdir(), "sugary-farm")
    folder = os.path.join(top, bundle_id)
    with _unpack_lock:
        if os.path.isfile(os.path.join(folder, ".complete")):
            return folder
        os.makedirs(top, exist_ok=True)
        part = tempfile.mkdtemp(prefix=bundle_id + ".", dir=top)
        with tarfile.open(fileobj=io.BytesIO(bundle), mode="r:gz") as tar:
            if hasattr(tarfile, "data_filter"):
                tar.extractall(part, filter="data")
            else:
                tar.extractall(part)
        open(os.path.join(part, ".complete"), "w").close()
        try:
            os.rename(part, folder)
        except OSError:  # another process unpacked the same build first
            shutil.rmtree(part, ignore_errors=True)
        return folder


def bundle_place(index, path):
    """Where the upload puts the run's level file number `index` (given as `path`)."""
    return os.path.join("levels", str(index), os.path.basename(path))


def run_task(task, bundle=None):
    """Plays one task. `task`: {lab, assets, level_files (the run's levels given by path), levels
    (sim's level arguments: a number as text, or {"file": I} for level_files[I]), seed, plays,
    sim_args, digest, bundle_id}. Returns {"plays": bytes, "worker": host, "seconds": the sim's
    wall time} or {"refused": why}."""
    lab, assets, level_files = task["lab"], task["assets"], list(task["level_files"])
    if bundle is not None:
        folder = unpack_bundle(bundle, task["bundle_id"])
        lab, assets = os.path.join(folder, "sugary-lab"), os.path.join(folder, "assets")
        level_files = [os.path.join(folder, bundle_place(i, p)) for i, p in enumerate(level_files)]
    levels = [level if isinstance(level, str) else level_files[level["file"]] for level in task["levels"]]
    host = socket.gethostname()
    try:
        mine = build_digest.build_digest(lab, assets, level_files)
    except OSError as e:
        return {"refused": f"worker {host} cannot read the build: {e}"}
    differ = build_digest.differences(mine, task["digest"])
    if differ:
        names = {"lab": f"its sugary-lab ({lab})", "assets": f"its assets ({assets})", "levels": "its level files"}
        return {"refused": f"worker {host} has another build than this machine: " +
                "; ".join(f"{names[p]} {mine[p][:12]} against {task['digest'][p][:12]} here" for p in differ)}
    with tempfile.TemporaryDirectory(prefix="sugary-farm-task.") as tmp:
        out = os.path.join(tmp, "plays")
        cmd = [lab, "sim", *levels, "--plays", str(task["plays"]), "--seed", str(task["seed"]), "--jobs", "1",
               "--assets", assets, *task["sim_args"], "--plays-out", out]
        start = time.monotonic()
        done = subprocess.run(cmd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              preexec_fn=_die_with_parent)
        if done.returncode not in (0, 3) or not os.path.isfile(out):
            why = done.stderr.decode(errors="replace").strip().splitlines()
            raise RuntimeError(f"sugary-lab sim on {host} ended with {done.returncode}: " +
                               (why[-1] if why else "no message"))
        with open(out, "rb") as f:
            return {"plays": f.read(), "worker": host, "seconds": time.monotonic() - start}
