#!/usr/bin/env python3
"""The board shapes the drafted levels stand on: rows of '#' (a playable cell) and '_' (a hole),
the top row first, at most 11 by 11.

The library mixes plain rectangles of every size the grid allows with cut corners, asymmetric
steps and slopes, boards split in two by a gap, islands around holes and boards narrowed to a
channel. Every shape is checked to fill: each playable cell is reached by falling pieces, straight
down from its column's top cell or diagonally from a neighbour's, so no cell waits for ever.
"""

MAX = 11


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


def library():
    """Name -> shape, in a fixed order."""
    shapes = {}

    def add(name, grid):
        shapes[name] = text(grid)

    for w, h in [(9, 9), (9, 10), (10, 9), (10, 10), (11, 9), (9, 11), (11, 10), (10, 11), (11, 11), (8, 9),
                 (9, 8), (8, 10), (7, 9), (10, 8)]:
        add(f"rect {w}x{h}", rect(w, h))
    for w, h, k in [(9, 9, 1), (9, 9, 2), (10, 10, 2), (11, 11, 2), (11, 11, 3), (11, 9, 2), (9, 11, 2),
                    (10, 9, 1), (11, 10, 3)]:
        add(f"corners {w}x{h} {k}", corners(w, h, k))
    for w, h, k in [(9, 10, 2), (11, 10, 3), (10, 11, 2)]:
        add(f"top corners {w}x{h} {k}", top_corners(w, h, k))
    for w, h, step in [(9, 9, 3), (10, 10, 3), (11, 11, 4), (11, 9, 3)]:
        add(f"steps {w}x{h} {step}", steps_left(w, h, step))
    for w, h, right in [(9, 10, True), (10, 10, False), (11, 11, True), (11, 10, False)]:
        add(f"slope {w}x{h} {'right' if right else 'left'}", slope(w, h, right))
    for w, h, arm, right in [(9, 10, 4, False), (10, 11, 4, True), (11, 10, 5, False), (11, 11, 5, True)]:
        add(f"L {w}x{h} {arm}{' right' if right else ''}", l_shape(w, h, arm, right))
    for w, h, col, rows in [(11, 9, 5, range(0, 6)), (11, 10, 5, range(2, 10)), (10, 10, 4, range(0, 7)),
                            (11, 11, 3, range(0, 8)), (9, 10, 6, range(3, 10)), (11, 11, 7, range(1, 11))]:
        add(f"split {w}x{h} at {col}", split(w, h, col, rows))
    for w, h, hw, hh in [(9, 9, 1, 1), (9, 9, 2, 2), (10, 10, 2, 2), (11, 11, 2, 3), (11, 11, 1, 3),
                         (10, 11, 2, 1), (11, 9, 2, 2), (9, 11, 1, 2)]:
        add(f"island {w}x{h} {hw}x{hh}", island(w, h, hw, hh))
    add("island off-centre 10x10", island(10, 10, 2, 2, at=(2, 3)))
    add("island off-centre 11x11", island(11, 11, 2, 2, at=(6, 2)))
    for w, h in [(10, 10), (11, 11), (11, 9)]:
        add(f"twin islands {w}x{h}", twin_islands(w, h))
    for w, h, width, rows in [(11, 11, 5, range(4, 7)), (11, 10, 3, range(3, 6)), (9, 11, 5, range(4, 7)),
                              (11, 11, 7, range(3, 8)), (10, 10, 4, range(4, 6))]:
        add(f"channel {w}x{h} {width}", channel(w, h, width, rows))
    for w, h, width, rows, right in [(11, 10, 5, range(0, 4), False), (11, 11, 6, range(0, 4), True)]:
        add(f"side channel {w}x{h}{' right' if right else ''}", side_channel(w, h, width, rows, right))
    for w, h in [(9, 11), (11, 11), (10, 9)]:
        add(f"hourglass {w}x{h}", hourglass(w, h))
    add("skyline 11x11", towers(11, 11, [(0, 3), (1, 2), (4, 1), (5, 2), (6, 1), (9, 2), (10, 4)]))
    add("skyline 10x10", towers(10, 10, [(0, 2), (3, 3), (6, 1), (9, 3)]))
    add("skyline 9x10", towers(9, 10, [(1, 3), (2, 1), (6, 2), (7, 4)]))
    for w, h, d in [(9, 9, 1), (11, 10, 2), (11, 11, 1)]:
        add(f"comb {w}x{h} {d}", comb(w, h, d))
    for w, h, arm in [(9, 9, 2), (11, 11, 3), (11, 11, 2), (10, 10, 2)]:
        add(f"cross {w}x{h} {arm}", cross(w, h, arm))
    for w, h, k in [(9, 10, 3), (11, 11, 4), (10, 9, 2)]:
        add(f"bowl {w}x{h} {k}", bowl(w, h, k))
    add("ring notch 11x11", ring_notch(11, 11))
    add("ring notch 10x10", ring_notch(10, 10))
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
