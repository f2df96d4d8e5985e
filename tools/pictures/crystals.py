"""Unit-cell drawings: Data/cristal/<name>.bmp for every crystal-structure name of the Elements table.

Each picture is an oblique view of the cell of that name: its edges (hidden ones dashed), its
lattice points and, for the diamond structure, the four atoms inside the cell with their bonds.
A line under the cell states the relations between the cell's edges and angles. A name that the
table uses but that has no drawing here stops the run, so no structure is left without one.
"""
import math
import sys

from PIL import Image, ImageDraw

import common

SIZE = (240, 150)  # the crystal window holds at most about 305 x 150 pixels
SS = 4
CAPTION_H = 20
EDGE = (0x2B, 0x4C, 0x7E)
HIDDEN = (0x9C, 0xAE, 0xC8)
BOND = (0x60, 0x60, 0x60)
POINT = (0xC0, 0x39, 0x2B)
INSIDE = (0x2E, 0x86, 0x4B)
CUBIC = "a = b = c    \u03b1 = \u03b2 = \u03b3 = 90\u00b0"


def vec_from_angles(length, alpha, beta, gamma):
    """The c vector of a cell with a along x and b in the xy plane (angles in degrees)."""
    ca, cb, cg = (math.cos(math.radians(t)) for t in (alpha, beta, gamma))
    sg = math.sin(math.radians(gamma))
    cx = cb
    cy = (ca - cb * cg) / sg
    cz = math.sqrt(max(0.0, 1 - cx * cx - cy * cy))
    return (length * cx, length * cy, length * cz)


def cell_vectors(a, b, c, alpha, beta, gamma):
    g = math.radians(gamma)
    return ((a, 0.0, 0.0), (b * math.cos(g), b * math.sin(g), 0.0), vec_from_angles(c, alpha, beta, gamma))


def add(*vs):
    return tuple(sum(x) for x in zip(*vs))


def scale(v, s):
    return tuple(x * s for x in v)


def parallelepiped(va, vb, vc):
    """Vertices (index = 4i + 2j + k for i a, j b, k c) and its six faces."""
    verts = [add(scale(va, i), scale(vb, j), scale(vc, k)) for i in (0, 1) for j in (0, 1) for k in (0, 1)]
    faces = [[0, 2, 3, 1], [4, 5, 7, 6], [0, 1, 5, 4], [2, 6, 7, 3], [0, 4, 6, 2], [1, 3, 7, 5]]
    return verts, faces


def frac(va, vb, vc, f):
    return add(scale(va, f[0]), scale(vb, f[1]), scale(vc, f[2]))


CORNERS = [(i, j, k) for i in (0, 1) for j in (0, 1) for k in (0, 1)]
FACE_CENTRES = [(0.5, 0.5, 0), (0.5, 0.5, 1), (0.5, 0, 0.5), (0.5, 1, 0.5), (0, 0.5, 0.5), (1, 0.5, 0.5)]
DIAMOND_INSIDE = [(0.25, 0.25, 0.25), (0.75, 0.75, 0.25), (0.75, 0.25, 0.75), (0.25, 0.75, 0.75)]


def box_cell(vectors, fractions, caption, inside=(), bonds=False):
    va, vb, vc = vectors
    verts, faces = parallelepiped(va, vb, vc)
    points = [(frac(va, vb, vc, f), POINT) for f in fractions]
    points += [(frac(va, vb, vc, f), INSIDE) for f in inside]
    bond_list = []
    if bonds:
        # Each inside atom bonds to its four nearest lattice points (a quarter of the body diagonal).
        for f in inside:
            p = frac(va, vb, vc, f)
            for g in CORNERS + FACE_CENTRES:
                if abs(math.dist(f, g) - math.sqrt(3) / 4) < 1e-6:
                    bond_list.append((p, frac(va, vb, vc, g)))
    return dict(verts=verts, faces=faces, points=points, bonds=bond_list, caption=caption,
                axes=(va, vb, vc))


def hexagonal_prism(caption):
    r, h = 1.0, 1.63
    ring = [(r * math.cos(math.radians(60 * i)), r * math.sin(math.radians(60 * i))) for i in range(6)]
    verts = [(x, y, 0.0) for x, y in ring] + [(x, y, h) for x, y in ring]
    faces = [[5, 4, 3, 2, 1, 0], [6, 7, 8, 9, 10, 11]]
    faces += [[i, (i + 1) % 6, (i + 1) % 6 + 6, i + 6] for i in range(6)]
    points = [(v, POINT) for v in verts] + [((0.0, 0.0, 0.0), POINT), ((0.0, 0.0, h), POINT)]
    # The cell axes along the two base edges that meet at the front corner (120 degrees apart)
    # and the upright edge there.
    front = verts[4]
    return dict(verts=verts, faces=faces, points=points, bonds=[], caption=caption, phi=15,
                axes=(sub(verts[5], front), sub(verts[3], front), (0.0, 0.0, h)), axes_origin=front)


HEXAGONAL_METRICS = "a = b \u2260 c    \u03b1 = \u03b2 = 90\u00b0, \u03b3 = 120\u00b0"

CELLS = {
    "Cubic simple": lambda: box_cell(cell_vectors(1, 1, 1, 90, 90, 90), CORNERS, CUBIC),
    "Cubic body centered": lambda: box_cell(cell_vectors(1, 1, 1, 90, 90, 90), CORNERS + [(0.5, 0.5, 0.5)], CUBIC),
    "Cubic face centered": lambda: box_cell(cell_vectors(1, 1, 1, 90, 90, 90), CORNERS + FACE_CENTRES, CUBIC),
    # A cubic cell whose content the name leaves open: only the corners, shared by every cubic cell.
    "Cubic": lambda: box_cell(cell_vectors(1, 1, 1, 90, 90, 90), CORNERS, CUBIC),
    "Diamond": lambda: box_cell(cell_vectors(1, 1, 1, 90, 90, 90), CORNERS + FACE_CENTRES, CUBIC,
                                inside=DIAMOND_INSIDE, bonds=True),
    "Tetragonal": lambda: box_cell(cell_vectors(0.9, 0.9, 1.45, 90, 90, 90), CORNERS,
                                   "a = b \u2260 c    \u03b1 = \u03b2 = \u03b3 = 90\u00b0"),
    "Orthorhombic": lambda: box_cell(cell_vectors(0.75, 1.15, 1.4, 90, 90, 90), CORNERS,
                                     "a \u2260 b \u2260 c    \u03b1 = \u03b2 = \u03b3 = 90\u00b0"),
    "Monoclinic": lambda: box_cell(cell_vectors(0.9, 1.2, 1.3, 90, 112, 90), CORNERS,
                                   "a \u2260 b \u2260 c    \u03b1 = \u03b3 = 90\u00b0 \u2260 \u03b2"),
    "Triclinic": lambda: box_cell(cell_vectors(0.9, 1.15, 1.3, 78, 106, 98), CORNERS,
                                  "a \u2260 b \u2260 c    \u03b1 \u2260 \u03b2 \u2260 \u03b3"),
    "Rhombohedral": lambda: box_cell(cell_vectors(1.1, 1.1, 1.1, 68, 68, 68), CORNERS,
                                     "a = b = c    \u03b1 = \u03b2 = \u03b3 \u2260 90\u00b0"),
    "Trigonal": lambda: dict(box_cell(cell_vectors(1, 1, 1.3, 90, 90, 120), CORNERS, HEXAGONAL_METRICS), phi=15),
    "Hexagonal": lambda: hexagonal_prism(HEXAGONAL_METRICS),
}

# The view: turned about the vertical axis, then tilted to look a little from above.
PHI, THETA = -28, math.radians(18)


def view(p, phi=PHI):
    """(screen x, screen y up, depth away from the viewer); phi turns the cell, in degrees."""
    x, y, z = p
    phi = math.radians(phi)
    # c (z) stands upright; a runs to the right and slightly towards the viewer, b into the page.
    xr = x * math.cos(phi) - y * math.sin(phi)
    yr = x * math.sin(phi) + y * math.cos(phi)
    depth = yr * math.cos(THETA) - z * math.sin(THETA)
    up = yr * math.sin(THETA) + z * math.cos(THETA)
    return xr, up, depth


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def draw_cell(name, spec):
    W, H = SIZE
    k = SS
    img, d = common.supersampled(SIZE, k, (255, 255, 255))
    phi = spec.get("phi", PHI)
    view = lambda p: globals()["view"](p, phi)  # noqa: E731
    verts = spec["verts"]
    centre = tuple(sum(c) / len(verts) for c in zip(*verts))
    proj = [view(v) for v in verts]
    radius = 0.085

    # Fit the projected cell into the picture above the caption.
    xs = [p[0] for p in proj]
    ys = [p[1] for p in proj]
    margin = 14
    s = min((W - 2 * margin) / (max(xs) - min(xs) + 2 * radius),
            (H - CAPTION_H - 2 * margin + 4) / (max(ys) - min(ys) + 2 * radius))
    ox = W / 2 - s * (max(xs) + min(xs)) / 2
    oy = (H - CAPTION_H) / 2 + s * (max(ys) + min(ys)) / 2

    def screen(p):
        u, v, _ = view(p)
        return ((ox + s * u) * k, (oy - s * v) * k)

    # An edge is hidden when every face that holds it turns away from the viewer.
    facing = []
    for f in spec["faces"]:
        n = cross(sub(verts[f[1]], verts[f[0]]), sub(verts[f[2]], verts[f[0]]))
        if sum(x * y for x, y in zip(n, sub(verts[f[0]], centre))) < 0:
            n = scale(n, -1)
        facing.append(view(add(n, (0, 0, 0)))[2] - view((0, 0, 0))[2] < 0)
    edges = {}
    for fi, f in enumerate(spec["faces"]):
        for i in range(len(f)):
            e = tuple(sorted((f[i], f[(i + 1) % len(f)])))
            edges[e] = edges.get(e, False) or facing[fi]

    def dashed(p, q, colour, width):
        n = max(1, int(math.dist(p, q) / (5 * k)))
        for i in range(0, n, 2):
            a = (p[0] + (q[0] - p[0]) * i / n, p[1] + (q[1] - p[1]) * i / n)
            b = (p[0] + (q[0] - p[0]) * (i + 1) / n, p[1] + (q[1] - p[1]) * (i + 1) / n)
            d.line([a, b], fill=colour, width=width)

    for (i, j), visible in sorted(edges.items()):
        if not visible:
            dashed(screen(verts[i]), screen(verts[j]), HIDDEN, round(1.2 * k))

    def sphere(p, colour):
        cx, cy = screen(p)
        r = radius * s * k
        # Shading: darker rim to a light spot up and to the left.
        steps = 12
        for t in range(steps):
            f = t / (steps - 1)
            rr = r * (1 - 0.75 * f)
            shift = r * 0.3 * f
            col = tuple(round(c + (255 - c) * 0.65 * f) for c in colour)
            col = tuple(round(x * (0.7 + 0.3 * min(1, f * 3))) if t < 3 else x for x in col)
            d.ellipse((cx - shift - rr, cy - shift - rr, cx - shift + rr, cy - shift + rr), fill=col)

    for p, q in spec["bonds"]:
        d.line([screen(p), screen(q)], fill=BOND, width=round(1.6 * k))
    points = sorted(spec["points"], key=lambda pc: -view(pc[0])[2])
    mid = sum(view(v)[2] for v in verts) / len(verts)
    for p, colour in points:
        if view(p)[2] > mid:
            sphere(p, colour)
    for (i, j), visible in sorted(edges.items()):
        if visible:
            d.line([screen(verts[i]), screen(verts[j])], fill=EDGE, width=round(1.6 * k))
    for p, colour in points:
        if view(p)[2] <= mid:
            sphere(p, colour)

    # Axis letters beside the middle of the three edges that leave the cell's origin, on the
    # side of each edge away from the cell.
    origin = spec.get("axes_origin", (0.0, 0.0, 0.0))
    cx0, cy0 = screen(centre)
    for letter, v in zip("abc", spec["axes"]):
        (px, py), (qx, qy) = screen(origin), screen(add(origin, v))
        mx, my = (px + qx) / 2, (py + qy) / 2
        ex, ey = qx - px, qy - py
        norm = math.hypot(ex, ey) or 1
        nx, ny = -ey / norm, ex / norm
        if nx * (mx - cx0) + ny * (my - cy0) < 0:
            nx, ny = -nx, -ny
        f = common.font(11 * k, True)
        tw, th = common.text_size(d, letter, f)
        lx, ly = mx + nx * 9 * k, my + ny * 9 * k
        d.text((lx - tw / 2, ly - th / 2 - 2 * k), letter, font=f, fill=EDGE)

    cap_font = common.font(11 * k)
    common.draw_centered(d, W * k / 2, (H - CAPTION_H + 4) * k, spec["caption"], cap_font, (0x20, 0x20, 0x20))
    return common.down(img, SIZE)


def main(out_root):
    out = common.out_dir(out_root, "cristal")
    names = sorted({e["cristallo"] for e in common.read_table("Elements")} - {"-", ""})
    missing = [n for n in names if n not in CELLS]
    if missing:
        sys.exit("crystals: no drawing for " + ", ".join(missing))
    for n in names:
        common.save_bmp(draw_cell(n, CELLS[n]()), "%s/%s.bmp" % (out, n), colors=128)
    print("crystals: %d pictures" % len(names))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else common.DATA_OUT)
