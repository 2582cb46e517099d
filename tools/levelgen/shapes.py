#!/usr/bin/env python3
"""The board shapes the drafted levels stand on: rows of '#' (a playable cell) and '_' (a hole),
the top row first, at most 9 by 9 (what the play screen shows of the 11 by 11 grid).

The library mixes plain rectangles of every size the grid allows with cut corners, asymmetric
steps and slopes, boards split in two by a gap, islands around holes and boards narrowed to a
channel. Every shape is checked to fill: each playable cell is reached by falling pieces, straight
down from its column's top cell or diagonally from a neighbour's, so no cell waits for ever.
"""

MAX = 9


def rect(w, h):
    return [["#"] * w for _ in range(h)]


def text(grid):
    return ["".join(row) for row in grid]


def cut(grid, cells):
    for c, r in cells:
        if 0 <= r < len(grid) and 0 <= c < len(grid[0]):
            grid[r][c] = "_"
    return grid


def corners(w, h, k):
    """A rectangle whose four corners lose a triangle of k cells on a side."""
    g = rect(w, h)
    cells = []
    for r in range(k):
        for c in range(k - r):
            cells += [(c, r), (w - 1 - c, r), (c, h - 1 - r), (w - 1 - c, h - 1 - r)]
    return cut(g, cells)


def corners_text(w, h, k):
    return text(corners(w, h, k))


def top_corners(w, h, k):
    g = rect(w, h)
    return cut(g, [(c, r) for r in range(k) for c in range(k - r)] +
               [(w - 1 - c, r) for r in range(k) for c in range(k - r)])


def steps_left(w, h, step):
    """Asymmetric: the left side rises in steps, the right side is straight."""
    g = rect(w, h)
    cells = []
    for r in range(h):
        depth = max(0, (step - 1) - r // max(1, h // step))
        cells += [(c, r) for c in range(depth)]
    return cut(g, cells)


def slope(w, h, rising_right):
    """Asymmetric: the top edge slopes, one column shorter every second column."""
    g = rect(w, h)
    cells = []
    for c in range(w):
        k = c // 2 if rising_right else (w - 1 - c) // 2
        cells += [(c, r) for r in range(min(k, h - 4))]
    return cut(g, cells)


def l_shape(w, h, arm, right):
    """An L: the top part only on one side."""
    g = rect(w, h)
    cols = range(arm, w) if not right else range(0, w - arm)
    return cut(g, [(c, r) for r in range(h // 2 - 1) for c in cols])


def split(w, h, gap_col, gap_rows):
    """Two boards side by side, a gap column between them over the given rows."""
    g = rect(w, h)
    return cut(g, [(gap_col, r) for r in gap_rows])


def island(w, h, hole_w, hole_h, at=None):
    """A board around a hole in its middle (at most two columns wide, so the cells under it fill)."""
    g = rect(w, h)
    x0 = (w - hole_w) // 2 if at is None else at[0]
    y0 = (h - hole_h) // 2 if at is None else at[1]
    return cut(g, [(x0 + c, y0 + r) for c in range(hole_w) for r in range(hole_h)])


def twin_islands(w, h):
    g = rect(w, h)
    cells = []
    for x0 in (2, w - 4):
        cells += [(x0 + c, h // 2 - 1 + r) for c in range(2) for r in range(2)]
    return cut(g, cells)


def channel(w, h, width, rows):
    """Wide at top and bottom, narrowed to a channel of `width` columns over the given rows."""
    g = rect(w, h)
    left = (w - width) // 2
    return cut(g, [(c, r) for r in rows for c in range(w) if not left <= c < left + width])


def side_channel(w, h, width, rows, right):
    g = rect(w, h)
    keep = range(w - width, w) if right else range(width)
    return cut(g, [(c, r) for r in rows for c in range(w) if c not in keep])


def hourglass(w, h):
    g = rect(w, h)
    mid = h // 2
    cells = []
    for r in range(h):
        k = max(0, 3 - abs(r - mid))
        cells += [(c, r) for c in range(k)] + [(w - 1 - c, r) for c in range(k)]
    return cut(g, cells)


def towers(w, h, gaps):
    """Columns of holes from the top down to different depths (a skyline)."""
    g = rect(w, h)
    cells = []
    for c, depth in gaps:
        cells += [(c, r) for r in range(depth)]
    return cut(g, cells)


def comb(w, h, teeth_depth):
    g = rect(w, h)
    return cut(g, [(c, r) for c in range(1, w, 2) for r in range(teeth_depth)])


def cross(w, h, arm):
    g = rect(w, h)
    cells = []
    for r in range(h):
        for c in range(w):
            if (r < arm or r >= h - arm) and (c < arm or c >= w - arm):
                cells.append((c, r))
    return cut(g, cells)


def bowl(w, h, k):
    g = rect(w, h)
    cells = []
    for r in range(k):
        row = h - 1 - r
        cells += [(c, row) for c in range(k - r)] + [(w - 1 - c, row) for c in range(k - r)]
    return cut(g, cells)


def ring_notch(w, h):
    """A frame around a small hole, with a notch in the top edge."""
    g = island(w, h, 2, 3)
    return cut(g, [(c, 0) for c in range(w // 2 - 1, w // 2 + 2)])


def mirror(grid):
    return [list(reversed(row)) for row in grid]


def library():
    """Name -> shape, in a fixed order. The play screen draws the board at one fixed scale, at
    which nine columns fill its width and nine rows fit between the targets and the boosters:
    every shape stays within 9 by 9 (the grid's other cells stay off the board)."""
    shapes = {}

    def add(name, grid, mirrored=False):
        shapes[name] = text(grid)
        if mirrored:
            shapes[name + " mirrored"] = text(mirror(grid))

    for w, h in [(9, 9), (8, 9), (9, 8), (7, 9), (8, 8), (9, 7), (7, 8)]:
        add(f"rect {w}x{h}", rect(w, h))
    for w, h, k in [(9, 9, 1), (9, 9, 2), (9, 9, 3), (8, 9, 1), (8, 9, 2), (9, 8, 1), (9, 8, 2), (8, 8, 2),
                    (7, 9, 1)]:
        add(f"corners {w}x{h} {k}", corners(w, h, k))
    for w, h, k in [(9, 9, 2), (9, 9, 3), (8, 9, 2), (9, 8, 3)]:
        add(f"top corners {w}x{h} {k}", top_corners(w, h, k))
    for w, h, k in [(9, 9, 2), (9, 9, 3), (8, 9, 3)]:
        add(f"bowl {w}x{h} {k}", bowl(w, h, k))
    for w, h, step in [(9, 9, 3), (8, 9, 3), (9, 8, 2)]:
        add(f"steps {w}x{h} {step}", steps_left(w, h, step), mirrored=True)
    for w, h in [(9, 9), (9, 8)]:
        add(f"slope {w}x{h}", slope(w, h, True), mirrored=True)
    for w, h, arm in [(9, 9, 4), (9, 9, 5), (8, 9, 4)]:
        add(f"L {w}x{h} {arm}", l_shape(w, h, arm, False), mirrored=True)
    for w, h, col, rows in [(9, 9, 4, range(0, 6)), (9, 9, 4, range(2, 9)), (9, 9, 3, range(0, 7)),
                            (9, 8, 4, range(0, 5)), (9, 9, 5, range(1, 9))]:
        add(f"split {w}x{h} at {col} rows {rows.start}-{rows.stop - 1}", split(w, h, col, rows),
            mirrored=col != (w - 1) // 2 or w % 2 == 0)
    for w, h, hw, hh in [(9, 9, 1, 1), (9, 9, 2, 2), (9, 9, 1, 3), (9, 9, 2, 1), (8, 9, 2, 2), (9, 8, 1, 2),
                         (8, 8, 2, 2)]:
        add(f"island {w}x{h} {hw}x{hh}", island(w, h, hw, hh))
    add("island off-centre 9x9", island(9, 9, 2, 2, at=(2, 2)), mirrored=True)
    add("island low 9x9", island(9, 9, 1, 2, at=(3, 5)), mirrored=True)
    for w, h in [(9, 9), (9, 8)]:
        add(f"twin islands {w}x{h}", twin_islands(w, h))
    add("lanes 9x9", cut(rect(9, 9), [(c, r) for c in (2, 6) for r in range(1, 8)]))
    add("lanes 9x8", cut(rect(9, 8), [(c, r) for c in (3, 5) for r in range(0, 6)]))
    add("side lane 9x9", cut(rect(9, 9), [(6, r) for r in range(0, 7)]), mirrored=True)
    for w, h in [(9, 9), (8, 9)]:
        add(f"hourglass {w}x{h}", hourglass(w, h))
    add("funnel 9x9", bowl(9, 9, 4))
    add("skyline 9x9", towers(9, 9, [(0, 2), (1, 1), (4, 1), (7, 3), (8, 2)]), mirrored=True)
    add("skyline 8x9", towers(8, 9, [(0, 3), (3, 2), (6, 1)]), mirrored=True)
    for w, h, d in [(9, 9, 1), (9, 9, 2), (9, 8, 1)]:
        add(f"comb {w}x{h} {d}", comb(w, h, d))
    for w, h, arm in [(9, 9, 2), (9, 9, 3), (8, 8, 2)]:
        add(f"cross {w}x{h} {arm}", cross(w, h, arm))
    add("ring notch 9x9", ring_notch(9, 9))
    add("diamond 9x9", corners(9, 9, 4))
    return {name: s for name, s in shapes.items() if fills(s)}


def playable(shape, c, r):
    return 0 <= r < len(shape) and 0 <= c < len(shape[0]) and shape[r][c] != "_"


def fills(shape):
    """Whether every playable cell is reached by falling pieces: a column's top cell is fed from
    above; a cell is fed from a fed cell straight above, or diagonally above when that cell stands
    over a hole or the board's bottom (so it cannot fall in its own column)."""
    h, w = len(shape), len(shape[0])
    fed = set()
    for r in range(h):
        for c in range(w):
            if not playable(shape, c, r):
                continue
            top = not any(playable(shape, c, rr) for rr in range(r))
            if top or (c, r - 1) in fed or (c - 1, r - 1) in fed or (c + 1, r - 1) in fed:
                fed.add((c, r))
    every = {(c, r) for r in range(h) for c in range(w) if playable(shape, c, r)}
    if fed != every or not every:
        return False
    # No row or column of the bounding box may be all holes (it would only waste the grid).
    return all(any(ch == "#" for ch in row) for row in shape) and all(
        any(shape[r][c] == "#" for r in range(h)) for c in range(w))


if __name__ == "__main__":
    lib = library()
    print(len(lib), "shapes")
    for name, s in lib.items():
        print(name)
        print("\n".join("  " + row for row in s))
