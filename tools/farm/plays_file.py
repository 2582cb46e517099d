"""Plays files of `sugary-lab sim --plays-out` (layout in src/lab/SimPlaysFile.h), read only as
far as the farm needs: to renumber a task's levels to their places in the whole run and join the
tasks' plays into one file for `sim --plays-in`, which checks that every play is there once."""
import struct

MAGIC = b"SGPLAYS1"
FILE_HEADER = struct.Struct("=8sIId")  # magic, result bytes, 0, wall seconds
PLAY_HEADER = struct.Struct("=qqii")  # level, seed, swaps kept, 0
SWAP_BYTES = 6  # int16 col, row, dir


class PlaysFileError(ValueError):
    pass


def plays(data):
    """(result bytes, [(level, seed, the play's bytes after its level)]) of one plays file."""
    if len(data) < FILE_HEADER.size:
        raise PlaysFileError("a plays file shorter than its header")
    magic, result_bytes, _, _ = FILE_HEADER.unpack_from(data)
    if magic != MAGIC:
        raise PlaysFileError("not a plays file of sugary-lab sim --plays-out")
    out, at = [], FILE_HEADER.size
    while at < len(data):
        if at + PLAY_HEADER.size > len(data):
            raise PlaysFileError("a plays file that ends inside a play")
        level, seed, kept, _ = PLAY_HEADER.unpack_from(data, at)
        end = at + PLAY_HEADER.size + result_bytes + SWAP_BYTES * kept
        if kept < 0 or end > len(data):
            raise PlaysFileError("a plays file that ends inside a play")
        out.append((level, seed, data[at + 8:end]))
        at = end
    return result_bytes, out


def join(parts, wall_seconds):
    """One plays file from (places, plays file) pairs: a part's level I is the run's level at
    places[I]. All parts must come from one build (one result size)."""
    sizes, chunks = set(), []
    for places, data in parts:
        result_bytes, rows = plays(data)
        sizes.add(result_bytes)
        for level, _, rest in rows:
            if not 0 <= level < len(places):
                raise PlaysFileError(f"a plays file of {len(places)} levels with a play of level {level}")
            chunks.append(struct.pack("=q", places[level]) + rest)
    if len(sizes) > 1:
        raise PlaysFileError("plays files of different builds")
    header = FILE_HEADER.pack(MAGIC, sizes.pop() if sizes else 0, 0, wall_seconds)
    return header + b"".join(chunks)
