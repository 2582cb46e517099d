"""A guess of what one play of each level costs, for ordering and sizing the farm's tasks: a bot
play makes about one swap a move, so its cost follows the level's move limit (on 1-200, greedy
plays took from 11 to 136 ms, and the moves explain most of that). Only the order and the ratios
matter; a level whose moves cannot be read costs the mean of the others."""
import os
import re

_MOVES = re.compile(rb'<property\s+name="moves"\s+value="(\d+)"')


def moves_of(path):
    """The level file's move limit, or None."""
    try:
        with open(path, "rb") as f:
            found = _MOVES.search(f.read(64 * 1024))
    except OSError:
        return None
    return int(found.group(1)) if found and int(found.group(1)) > 0 else None


def level_path(level, assets, level_files):
    """The file of one of sim's levels: a number as text, or {"file": I} for level_files[I]."""
    if isinstance(level, str):
        return os.path.join(assets, "Sugary_glen", "levels", f"{level}.tmx")
    return level_files[level["file"]]


def play_costs(levels, assets, level_files):
    """Each level's guessed cost of a play, 1.0 the mean."""
    moves = [moves_of(level_path(level, assets, level_files)) for level in levels]
    known = [m for m in moves if m is not None]
    mean = sum(known) / len(known) if known else 1.0
    return [(m if m is not None else mean) / mean for m in moves]
