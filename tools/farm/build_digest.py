"""Digests of what a sim play depends on: the lab program, the resource root and any level files
given by path. A worker compares them with the client's before it plays, so every play of a run
comes from the same build and the same levels. File digests are kept while a file's size, inode
and times stay the same, so a worker re-reads the 30 MB lab only when it changes; a file changed
in the last two seconds is read afresh every time (its times may not have moved yet)."""
import hashlib
import os
import threading
import time

SETTLE_NS = 2_000_000_000
# Kept when Dask loads this module again (each worker joining a run does, in the one process of a
# local cluster): the digests stay, so the workers' first tasks do not all re-read the lab at once.
_kept = globals().get("_kept", {})  # path -> (stat key, sha256 hex)
_reading = globals().get("_reading") or threading.Lock()  # one thread reads a file, the others wait


def file_digest(path):
    st = os.stat(path)
    key = (st.st_size, st.st_ino, st.st_mtime_ns, st.st_ctime_ns)
    kept = _kept.get(path)
    if kept and kept[0] == key:
        return kept[1]
    with _reading:
        kept = _kept.get(path)
        if kept and kept[0] == key:
            return kept[1]
        h = hashlib.sha256()
        with open(path, "rb") as f:
            for block in iter(lambda: f.read(1 << 20), b""):
                h.update(block)
        if max(st.st_mtime_ns, st.st_ctime_ns) < time.time_ns() - SETTLE_NS:
            _kept[path] = (key, h.hexdigest())
        return h.hexdigest()


def tree_digest(root):
    """Every file under root, by its path inside root and its content."""
    h = hashlib.sha256()
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            if name.startswith(".") or not os.path.isfile(path):
                continue
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            h.update(rel.encode() + b"\0" + file_digest(path).encode() + b"\n")
    return h.hexdigest()


def build_digest(lab, assets, level_files):
    """{"lab", "assets", "levels"}: the lab program, the resource root, the level files by path."""
    levels = hashlib.sha256()
    for path in level_files:
        levels.update(file_digest(path).encode() + b"\n")
    return {"lab": file_digest(lab), "assets": tree_digest(assets), "levels": levels.hexdigest()}


def differences(mine, theirs):
    """The parts ("lab", "assets", "levels") whose digests differ."""
    return [part for part in ("lab", "assets", "levels") if mine.get(part) != theirs.get(part)]
