"""What the picture sheets of the levels share: the game drawing one picture headless, and a sheet
of titled pictures in rows (docs/levels.png by level_sheet.py, docs/introductions.png by
introduction_shots.py).

Needs matplotlib (Debian's python3-matplotlib); a Python of one's own that lacks it hands the run
to the system's Python, which has it.
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
GAME = os.path.join(ROOT, "build", "release", "sugary")


def pyplot(tool):
    """matplotlib's pyplot and image modules, drawing to files only."""
    try:
        import matplotlib

        matplotlib.use("Agg")
        import matplotlib.image as mpimg
        import matplotlib.pyplot as plt
    except ImportError:
        system = "/usr/bin/python3"
        if os.path.exists(system) and os.path.realpath(sys.executable) != os.path.realpath(system):
            os.execv(system, [system, *sys.argv])
        sys.exit(f"{tool}: needs matplotlib (Debian: python3-matplotlib)")
    return plt, mpimg


def missing_game(game, tool):
    """A message when `game` is no program to run, else None."""
    if os.access(game, os.X_OK):
        return None
    return f"{tool}: no game at {game} (build it: bash scripts/build.sh release, or give --game)"


def shoot(game, what, seed, frames, path, extra=()):
    """Draws one picture with the game headless: `what` is its screen option and argument, such as
    ["--board", "12"]; raises RuntimeError with the command and the game's message on failure."""
    command = [game, "--offscreen", *map(str, what), "--seed", str(seed), "--frames", str(frames),
               "--screenshot", path, *extra]
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed: {done.stderr.strip()}")
    return path


def write_sheet(pictures, path, columns, cell, rows_of=None, dpi=72, title_size=9, tool="sheet"):
    """Puts (title, picture file) pairs on one sheet in rows of `columns`, each picture in a cell
    of `cell` (width, height) inches; `rows_of` cuts each picture to a band of its rows (top,
    bottom) first."""
    plt, mpimg = pyplot(tool)
    rows = (len(pictures) + columns - 1) // columns
    fig, axes = plt.subplots(rows, columns, figsize=(columns * cell[0], rows * cell[1]), squeeze=False)
    for ax in axes.flat:
        ax.axis("off")
    for ax, (title, picture) in zip(axes.flat, pictures):
        image = mpimg.imread(picture)
        ax.imshow(image[rows_of[0]:rows_of[1], :] if rows_of else image)
        ax.set_title(title, fontsize=title_size, pad=2)
    fig.subplots_adjust(left=0.005, right=0.995, top=1 - 0.3 / (rows * cell[1]), bottom=0.005, wspace=0.05,
                        hspace=0.25)
    fig.savefig(path, dpi=dpi)
    plt.close(fig)
