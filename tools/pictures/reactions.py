"""Reaction schemes: Data/orga/<n>.gif (overall equation) and <n>m.gif (mechanism) for row n of
the reactions list, numbered from 1 in the order of data/tables/Reaction.csv.

The overall equation is drawn from the reaction SMILES of data/reactions-smiles.csv: each
molecule by RDKit at one fixed bond length, laid out as "A + B -> C + D" and wrapped onto further
lines where the reactions page would cut it off.

The mechanism is drawn from data/reactions-mechanisms.csv, read and checked by
data/tools/mechanisms.py: one row per step, "reactants -label-> products", the curved arrows on
the reactants, intermediates in brackets; the picture is as narrow as the equations and as tall
as its steps need (the reactions page scrolls it). A reaction without steps there says plainly
that its mechanism is not available.
"""
import itertools
import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter
from rdkit import Chem
from rdkit.Chem import rdDepictor
from rdkit.Geometry import Point2D, Point3D

import common
from molecules import (RADICAL_RADIUS, draw_dots, draw_molecule_geometry, hydrogens_label, molecule_picture,
                       no_metal_radicals, runs_picture)

sys.path.append(os.path.join(common.REPO, "data", "tools"))
import mechanisms  # noqa: E402

MAX_WIDTH = 510  # the reactions canvas shows about 513 pixels from the picture's left edge
# A mechanism stays whole in the viewport, centred there by the page: left edge not below 0.
MECHANISM_WIDTH = 500
MARGIN = 8
GAP = 10
ROW_GAP = 14
BOND_PX = 24
# Bonds kept back from atom labels in charged species, so that a charge sign does not run into
# the bond beside it (short bonds between two labels, as to a metal's ligands, would vanish).
LABEL_PADDING = 0.08
ARROW_W = 56
INK = (0, 0, 0)

def sign_picture(text):
    f = common.font(18, True)
    img = Image.new("RGB", (16, 22), (255, 255, 255))
    common.draw_centered(ImageDraw.Draw(img), 8, 5, text, f, INK)
    return img


def arrow_picture(width=ARROW_W):
    k = 4
    img, d = common.supersampled((width, 16), k, (255, 255, 255))
    y = 8 * k
    d.line([(4 * k, y), ((width - 6) * k, y)], fill=INK, width=round(1.6 * k))
    d.polygon([((width - 2) * k, y), ((width - 12) * k, y - 5 * k), ((width - 12) * k, y + 5 * k)], fill=INK)
    return common.down(img, (width, 16))


def layout(items):
    """Rows of pictures, each row no wider than the canvas. A molecule that does not fit opens
    the next row, taking the "+" before it along, so a row never ends on a sign."""
    rows, row = [], []

    def width(r):
        return sum(p.width for _, p in r) + GAP * max(0, len(r) - 1)

    for kind, pic in items:
        if row and width(row + [(kind, pic)]) > MAX_WIDTH - 2 * MARGIN and kind == "mol":
            carried = [row.pop()] if row[-1][0] in ("plus", "arrow") else []
            rows.append(row)
            row = carried
        row.append((kind, pic))
    if row:
        rows.append(row)
    return [r for r in rows if r]


def equation_picture(reaction_smiles):
    left, right = reaction_smiles.split(">>")
    items = []
    for side_index, side in enumerate((left, right)):
        if side_index == 1:
            items.append(("arrow", arrow_picture()))
        for i, smi in enumerate(side.split(".")):
            if i:
                items.append(("plus", sign_picture("+")))
            items.append(("mol", molecule_picture(smi, BOND_PX, MAX_WIDTH - 2 * MARGIN)))
    rows = layout(items)
    if len(rows) > 1:
        # An equation that needs more than one line puts the arrow at the head of the products.
        arrow = next(i for i, (kind, _) in enumerate(items) if kind == "arrow")
        rows = layout(items[:arrow]) + layout(items[arrow:])
    widths = [sum(p.width for _, p in r) + GAP * (len(r) - 1) for r in rows]
    heights = [max(p.height for _, p in r) for r in rows]
    W = max(widths) + 2 * MARGIN
    H = sum(heights) + ROW_GAP * (len(rows) - 1) + 2 * MARGIN
    img = Image.new("RGB", (W, H), (255, 255, 255))
    y = MARGIN
    for r, w, h in zip(rows, widths, heights):
        x = MARGIN + (W - 2 * MARGIN - w) // 2
        for _, p in r:
            img.paste(p, (x, y + (h - p.height) // 2))
            x += p.width + GAP
        y += h + ROW_GAP
    return img


def no_mechanism_picture():
    W, H = 360, 90
    k = 3
    img, d = common.supersampled((W, H), k, (255, 255, 255))
    d.rounded_rectangle((2 * k, 2 * k, (W - 3) * k, (H - 3) * k), radius=8 * k, outline=(0x9A, 0x9A, 0x9A), width=k)
    common.draw_centered(d, W * k / 2, 24 * k, "Mechanism not available", common.font(17 * k, True), (0x40, 0x40, 0x40))
    common.draw_centered(d, W * k / 2, 54 * k, "Only the overall equation is drawn for this reaction.",
                         common.font(11 * k), (0x60, 0x60, 0x60))
    return common.down(img, (W, H))


ARROW_INK = (0xC0, 0x10, 0x50)  # curved arrows, apart from the black of bonds and reaction arrows
MIN_BOND_PX = 12
BRACKET = 4


def drawable(mol):
    """A copy to draw and its atom index by map number: no map numbers shown, bonds as written
    (a Kekulé ring keeps the structure the arrows are drawn on), ligands shown as "L"."""
    m = Chem.Mol(mol)
    numbers = {}
    for a in m.GetAtoms():
        numbers[a.GetAtomMapNum()] = a.GetIdx()
        a.SetAtomMapNum(0)
        if a.GetAtomicNum() == 0:
            a.SetProp("atomLabel", "L")
    Chem.SanitizeMol(m, Chem.SanitizeFlags.SANITIZE_ALL ^ Chem.SanitizeFlags.SANITIZE_SETAROMATICITY)
    no_metal_radicals(m)
    return m, numbers


def write_out_one_carbon_groups(mol):
    """A carbon bonded to one labelled atom only (CH3-Mg, H2C=O, CH2=N2, CH3 of an ethyl radical)
    would be no more than the bit of line the neighbour's label leaves: its label is written,
    hydrogens after the C or, where the bond leaves to the right, before it (H3C-Cl)."""
    pos = mol.GetConformer().GetPositions()
    for a in mol.GetAtoms():
        if (a.GetSymbol() != "C" or a.GetDegree() != 1 or a.GetFormalCharge() or a.GetNumRadicalElectrons()
                or a.HasProp("atomLabel") or a.GetIsotope()):
            continue
        other = a.GetNeighbors()[0]
        if not labelled(other):
            continue
        hydrogens = hydrogens_label(a.GetTotalNumHs())
        right = pos[other.GetIdx()][0] > pos[a.GetIdx()][0] + 0.3
        a.SetProp("atomLabel", hydrogens + "C" if right else "C" + hydrogens)


def bond_lengths(mol):
    """The length of each bond of mol as laid out, shortest first."""
    pos = mol.GetConformer().GetPositions()
    return sorted(math.dist(pos[b.GetBeginAtomIdx()][:2], pos[b.GetEndAtomIdx()][:2]) for b in mol.GetBonds())


def well_drawn(mol):
    """No bond stretched or squeezed, no two atoms on top of each other."""
    pos = mol.GetConformer().GetPositions()
    lengths = bond_lengths(mol)
    if not lengths:
        return True
    typical = lengths[len(lengths) // 2]
    if any(not 0.7 * typical < x < 1.4 * typical for x in lengths):
        return False
    n = len(pos)
    return all(math.dist(pos[i][:2], pos[j][:2]) > 0.5 * typical for i in range(n) for j in range(i + 1, n))


def depict(mol, numbers, others):
    """2D coordinates; where the species shares three or more atoms (or all of its two) with the
    species of others (the other side) that shares most, those atoms take that species' places,
    so a ring about to close is drawn as the ring. The index of that species when they did, else
    None."""
    best = max(range(len(others)), key=lambda i: len(set(others[i][1]) & set(numbers)), default=None)
    template = {} if best is None else positions(*others[best])
    shared = {idx: template[n] for n, idx in numbers.items() if n in template}
    if len(shared) >= min(3, mol.GetNumAtoms()) > 1:
        rdDepictor.Compute2DCoords(mol, coordMap=shared)
        if well_drawn(mol):
            return best
    rdDepictor.Compute2DCoords(mol)
    return None


def fused(mol, path):
    """Whether the ring a bond between the ends of path would close is fused onto a ring of mol
    at one of those ends that has three neighbours other than hydrogens already: drawn in place,
    that end's substituent would run along the fusion bond."""
    def heavy(i):
        return sum(1 for b in mol.GetAtomWithIdx(i).GetNeighbors() if b.GetAtomicNum() != 1)
    return any(heavy(a) >= 3 and mol.GetBondBetweenAtoms(a, b).IsInRing()
               for a, b in ((path[0], path[1]), (path[-1], path[-2])))


def depict_closing(mol, numbers, formed):
    """2D coordinates drawn with the bonds the step makes inside the species added for the
    layout only, so the atoms about to close a ring (or to shift round one) already stand in it,
    as the texts draw a ring closure or a sigmatropic shift."""
    ring = Chem.RWMol(mol)
    for n, m in formed:
        ring.AddBond(numbers[n], numbers[m], Chem.BondType.SINGLE)
    ring.UpdatePropertyCache(strict=False)
    Chem.FastFindRings(ring)
    rdDepictor.Compute2DCoords(ring)
    mol.RemoveAllConformers()
    mol.AddConformer(ring.GetConformer(), assignId=True)


def together(species, bond=1.0):
    """Species that come together into one product, drawn as one picture in their places in it,
    moved a bond's length apart, as the texts draw a cycloaddition."""
    mol, numbers = species[0][0], dict(species[0][1])
    centres = []
    for m, _ in species:
        pos = m.GetConformer().GetPositions()
        centres.append((pos[:, 0].mean(), pos[:, 1].mean()))
    middle = mean(centres)
    shifts = []
    for c in centres:
        d = math.dist(c, middle) or 1
        shifts.append(((c[0] - middle[0]) / d * bond / 2, (c[1] - middle[1]) / d * bond / 2))
    coords = [(p[0] + shifts[0][0], p[1] + shifts[0][1]) for p in mol.GetConformer().GetPositions()]
    for (m, nums), shift in zip(species[1:], shifts[1:]):
        offset = mol.GetNumAtoms()
        mol = Chem.CombineMols(mol, m)
        numbers.update({n: i + offset for n, i in nums.items()})
        coords += [(p[0] + shift[0], p[1] + shift[1]) for p in m.GetConformer().GetPositions()]
    conf = Chem.Conformer(mol.GetNumAtoms())
    for i, (x, y) in enumerate(coords):
        conf.SetAtomPosition(i, (x, y, 0.0))
    mol.RemoveAllConformers()
    mol.AddConformer(conf)
    # Given up where two of them would come closer than a bond and a fifth.
    atoms = [[numbers[n] for n in nums] for _, nums in species]
    apart = all(math.dist(coords[i], coords[j]) > 1.2 * bond
                for a, b in itertools.combinations(atoms, 2) for i in a for j in b)
    return (mol, numbers) if apart else None


def label_picture(text):
    """The step's label over a reaction arrow as long as the label needs, on two lines if long."""
    f = common.font(10)
    probe = ImageDraw.Draw(Image.new("RGB", (1, 1)))
    words, lines = text.split(), []
    for w in words:
        if lines and probe.textlength(lines[-1] + " " + w, font=f) <= 120:
            lines[-1] += " " + w
        else:
            lines.append(w)
    width = max(ARROW_W, int(max(probe.textlength(t, font=f) for t in lines)) + 10)
    k = 4
    text_height = 13 * len(lines)
    img, d = common.supersampled((width, text_height), k, (255, 255, 255))
    for i, t in enumerate(lines):
        common.draw_centered(d, width * k / 2, (1 + 13 * i) * k, t, common.font(10 * k), INK)
    out = Image.new("RGB", (width, text_height + 16), (255, 255, 255))
    out.paste(common.down(img, (width, text_height)), (0, 0))
    out.paste(arrow_picture(width), (0, text_height))
    return out, text_height + 8


def bracketed(img):
    """The picture between square brackets, as the texts mark an intermediate."""
    w, h = img.size
    out = Image.new("RGB", (w + 2 * BRACKET + 2, h), (255, 255, 255))
    out.paste(img, (BRACKET + 1, 0))
    d = ImageDraw.Draw(out)
    for x, tick in ((0, BRACKET), (w + 2 * BRACKET + 1, -BRACKET)):
        d.line([(x + tick, 2), (x, 2), (x, h - 3), (x + tick, h - 3)], fill=INK, width=1)
    return out


def bezier(p0, c, p1, n=24):
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * c[0] + t * t * p1[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * c[1] + t * t * p1[1]) for t in (i / n for i in range(n + 1))]


def mean(points):
    """The point in the middle of points (an atom, or the two ends of a bond)."""
    return sum(p[0] for p in points) / len(points), sum(p[1] for p in points) / len(points)


def toward(p, q, d):
    """The point d from p on the way to q."""
    length = math.dist(p, q) or 1
    return p[0] + (q[0] - p[0]) * d / length, p[1] + (q[1] - p[1]) * d / length


def segments_cross(p, q, r, t):
    def side(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    return side(p, q, r) * side(p, q, t) < 0 and side(r, t, p) * side(r, t, q) < 0


def inside(p, polygon):
    """Whether the point p lies inside the polygon (a ring's atom points, in order)."""
    x, y = p
    result = False
    for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            result = not result
    return result


# The least length of a curved arrow as drawn, head included, and of its head.
MIN_ARROW_PX = 28
HEAD_PX = 9
# The room a head keeps from any label but its target's: a head touching a label reads as
# pointing at that atom.
HEAD_CLEARANCE = 3


# How near another arrow a stretch of curve may run and still read as its own line.
OVERLAP_PX = 4


def segment_distance(p, a, b):
    """The distance from p to the segment a-b."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / ((dx * dx + dy * dy) or 1)))
    return math.dist(p, (a[0] + t * dx, a[1] + t * dy))


def visible_length(points, boxes, others=()):
    """The length of a curve that shows: not under a label (boxes), which is laid over it with a
    halo of white, nor on another arrow's line (others: those curves), where the two would read
    as one; two arrows from one bond may leave it, or meet at one, together."""
    return sum(math.dist(p, q) for p, q in zip(points, points[1:])
               if not any(in_box(mean((p, q)), b, 2) for b in boxes)
               and (min(math.dist(mean((p, q)), points[0]), math.dist(mean((p, q)), points[-1])) < 2 * OVERLAP_PX
                    or not any(segment_distance(mean((p, q)), u, v) < OVERLAP_PX
                               for c in others for u, v in zip(c, c[1:]))))


def in_box(p, box, grow=0.0):
    return box[0] - grow <= p[0] <= box[2] + grow and box[1] - grow <= p[1] <= box[3] + grow


def leave_box(p, q, box, gap):
    """The point gap beyond where the way from p to q leaves box (p itself where it has none)."""
    if not box:
        return p
    r, length = 0.0, math.dist(p, q) or 1
    while r < length and in_box(toward(p, q, r), box):
        r += 0.5
    return toward(p, q, min(r + gap, 0.8 * length))


def head_points(points, half):
    """The outline of the head at the end of a curve: its tip and barbs (one for a fishhook)."""
    (x0, y0), (x1, y1) = points[-3], points[-1]
    a = math.atan2(y1 - y0, x1 - x0)
    spread = 0.55 if half else 0.45
    left = (x1 - HEAD_PX * math.cos(a - spread), y1 - HEAD_PX * math.sin(a - spread))
    right = (x1 - HEAD_PX * math.cos(a + spread), y1 - HEAD_PX * math.sin(a + spread))
    back = (x1 - 0.55 * HEAD_PX * math.cos(a), y1 - 0.55 * HEAD_PX * math.sin(a))
    return [(x1, y1), left, back] if half else [(x1, y1), left, back, right]


def arrow_curve(arrow, atoms, centres, bond, bonds=(), earlier=(), rings=(), boxes=None, pluses=()):
    """Points of one curved arrow from its source to its target, bowed away from the source's
    molecule, and whether its head is a fishhook's. bonds: the map-number pairs drawn, which
    the arrow should cross as little as atoms, so that it does not cut through a ring. earlier:
    the curves of the step's arrows already placed, which it should not run along. rings: the
    map numbers of each ring, in order round it, which it should pass round rather than through.
    boxes: the label box of each labelled atom by map number; the arrow starts and ends clear of
    its own ends' labels, puts neither its head (nor near) nor its start in another's label and
    passes under none but its own ends'. pluses: the boxes of
    the plus signs, which it should not pass under."""
    boxes = boxes or {}
    all_boxes = list(boxes.values()) + list(pluses)
    def at(end):
        return mean([atoms[n] for n in end[1]])

    s = at(arrow.source)
    kind, ns = arrow.target
    t = at(arrow.target)
    receiver = None
    if kind == "b" and math.dist(atoms[ns[0]], atoms[ns[1]]) > 1.3 * bond:
        # A bond still to be made: the arrow points at the atom that receives it.
        source_atoms = set(arrow.source[1])
        far = [n for n in ns if n not in source_atoms] or list(ns)
        receiver = max(far, key=lambda n: math.dist(atoms[n], s))
        t = atoms[receiver]
    elif kind == "a":
        receiver = ns[0]
    # The labels an arrow's head may touch: its target's; its start: its source's.
    head_own = set(ns) if receiver is None else {receiver}
    foreign_head = [b for n, b in boxes.items() if n not in head_own]
    foreign_start = [b for n, b in boxes.items() if n not in arrow.source[1]]
    foreign_shaft = [b for n, b in boxes.items() if n not in arrow.source[1] and n not in ns]
    earlier_points = [p for c in earlier for p in c]

    def arrow_ends(c):
        if arrow.source[0] == "a":
            n = arrow.source[1][0]
            start = leave_box(s, c, boxes[n], 1.5) if n in boxes else toward(s, c, 0.25 * bond)
        else:
            start = toward(s, c, 0.1 * bond)
        if receiver is not None:
            end = leave_box(t, c, boxes[receiver], 2.0) if receiver in boxes else toward(t, c, 0.3 * bond)
        else:
            end = toward(t, c, 0.15 * bond)
        return start, end
    mid = ((s[0] + t[0]) / 2, (s[1] + t[1]) / 2)
    dx, dy = t[0] - s[0], t[1] - s[1]
    length = math.hypot(dx, dy) or 1
    normal = (-dy / length, dx / length)
    bow = max(0.35 * length, 0.7 * bond)
    centre = centres[arrow.source[1][0]]
    sides = sorted((1, -1), key=lambda sign: (
        # Within a molecule away from its middle, between molecules over the top...
        -math.dist((mid[0] + normal[0] * sign, mid[1] + normal[1] * sign), centre)
        if centre == centres[ns[0]] else mid[1] + normal[1] * sign))
    # A wide curve round the far side of a ring is worth a bond crossed less, a wider one two;
    # an arrow within a bond's length has no ring to go round, and may bow into its own.
    far = length > bond
    bows = ((1, 0), (1.8, 0)) + (((2.6, 0.5), (3.4, 1.5)) if far else ((2.6, 1),))
    candidates = [((mid[0] + normal[0] * bow * f * sign, mid[1] + normal[1] * bow * f * sign), cost)
                  for f, cost in bows for sign in sides]
    ends = [p for p in atoms.values() if math.dist(p, s) < 0.6 * bond or math.dist(p, t) < 0.6 * bond]
    others = [p for p in atoms.values() if p not in ends]

    # A bond at one of the arrow's ends counts where the curve cuts it away from that end, as
    # an arrow to the far side of a ring would cut the ring's bonds at its target.
    own = {frozenset(e[1]) for e in (arrow.source, arrow.target) if e[0] == "b"}
    lines = [(atoms[a], atoms[b]) for a, b in bonds if frozenset((a, b)) not in own]
    polygons = [[atoms[n] for n in ring] for ring in rings] if far else []

    def crossings(c):
        curve = bezier(s, c, t, 12)
        near = sum(1 for p in others if any(math.dist(p, q) < 0.45 * bond for q in curve))
        away = [q for q in bezier(s, c, t, 24) if min(math.dist(q, s), math.dist(q, t)) > 0.3 * bond]
        cut = sum(1 for p, q in lines if any(segments_cross(p, q, u, v) for u, v in zip(away, away[1:])))
        through = sum(1 for ring in polygons if any(inside(q, ring) for q in away))
        # What a reader must see: a shaft and head long enough, the head at its own target's
        # label and at no other, no plus sign over the shaft.
        start, end = arrow_ends(c)
        drawn = bezier(start, c, end)
        short = max(0.0, MIN_ARROW_PX - visible_length(drawn, all_boxes, earlier))
        along = sum(1 for q in drawn if any(math.dist(q, e) < 0.25 * bond for e in earlier_points))
        head = head_points(drawn, arrow.half) + [q for q in drawn if math.dist(q, end) < HEAD_PX]
        misplaced = (any(in_box(q, b, 1) for q in head for b in foreign_head)
                     + 0.5 * any(in_box(q, b, HEAD_CLEARANCE) for q in head for b in foreign_head)
                     + any(in_box(start, b, 1) for b in foreign_start))
        # A shaft under another atom's label reads as passing through that atom.
        under = sum(1 for b in foreign_shaft if any(in_box(q, b) for q in drawn))
        plus = sum(1 for b in pluses if any(in_box(q, b, 2) for q in drawn))
        return (near + cut + (2 if along >= len(drawn) // 3 else 0) + 3 * through
                + (3 + short / 3 if short else 0) + 6 * misplaced + 6 * under + 5 * plus)

    # ...unless the other side, or a wider curve, passes over fewer atoms.
    c = min(candidates, key=lambda cc: crossings(cc[0]) + cc[1])[0]
    start, end = arrow_ends(c)
    return bezier(start, c, end), arrow.half


def draw_arrows(img, curves, k=4):
    """The curved arrows over the picture, smoothed by drawing them four times larger."""
    mask = Image.new("L", (img.width * k, img.height * k), 0)
    d = ImageDraw.Draw(mask)
    for points, half in curves:
        pts = [(x * k, y * k) for x, y in points]
        # The shaft stops where the head begins, so that a fishhook's one barb is all its head.
        shaft = [p for p in pts if math.dist(p, pts[-1]) > 0.5 * HEAD_PX * k] or pts[:2]
        d.line(shaft + [toward(pts[-1], shaft[-1], 0.5 * HEAD_PX * k)], fill=255, width=round(1.4 * k),
               joint="curve")
        d.polygon([(x * k, y * k) for x, y in head_points(points, half)], fill=255)
    mask = mask.resize(img.size, Image.Resampling.LANCZOS)
    return Image.composite(Image.new("RGB", img.size, ARROW_INK), img, mask)


# Hydrogens go before these symbols, as formulas are written (H2O, HO-, H3O+, HCl), and after
# the others (NH3, NH4+).
HYDROGEN_FIRST = {"O", "S", "Se", "F", "Cl", "Br", "I"}


def lone_atom_picture(atom):
    """An atom standing alone (H+, Na, Zn2+, H2O, HO-, Br*), which RDKit's fitted canvas cannot
    draw: its symbol with its hydrogens and their count lowered, the charge raised, a radical's
    dot after it; its one point at the symbol's middle, the box its label takes and its dots."""
    charge = atom.GetFormalCharge()
    sign = "" if not charge else ("%d" % abs(charge) if abs(charge) > 1 else "") + ("+" if charge > 0 else "\u2212")
    symbol = atom.GetSymbol()
    h = atom.GetTotalNumHs()
    hydrogens = [("H", False)] + ([("%d" % h, True)] if h > 1 else []) if h else []
    first = symbol in HYDROGEN_FIRST
    img, middles = runs_picture(hydrogens + [(symbol, False)] if first else [(symbol, False)] + hydrogens, sign)
    box = (3.0, 6.0, img.width - 4.0, 18.0)
    dots = []
    if atom.GetNumRadicalElectrons():
        grown = Image.new("RGB", (img.width + 7, img.height), (255, 255, 255))
        grown.paste(img, (0, 0))
        dots = [(img.width - 2 + RADICAL_RADIUS, 12.0, RADICAL_RADIUS)]
        img = draw_dots(grown, dots)
    return img, [(middles[len(hydrogens) if first else 0], 12)], box, dots


def lay_out_hydrogens(mol):
    """RDKit gives a molecule of hydrogens alone (H2) no coordinates: its atoms in a row."""
    conf = mol.GetConformer()
    if all(a.GetAtomicNum() == 1 for a in mol.GetAtoms()):
        for i in range(mol.GetNumAtoms()):
            conf.SetAtomPosition(i, Point3D(1.5 * i, 0, 0))


def labelled(atom):
    """Whether RDKit writes the atom as a symbol (every atom but a plain skeletal carbon)."""
    return (atom.GetSymbol() != "C" or atom.GetFormalCharge() or atom.GetNumRadicalElectrons()
            or atom.HasProp("atomLabel"))


# A species of atom labels only, one with three or more round it (AlCl3, AlCl4-, CrO3), is
# drawn larger, as the labels leave little of its bonds to see.
LABELLED_SCALE = 1.35
TS_SCALE = 1.25


def species_scale(mol, numbers, arrows=()):
    """The scale a species is drawn at: larger for one of labels only, as above, and for one
    that carries three or more arrows each within a bond and a half (a cyclic transition state),
    as such short arrows otherwise run into each other and into the labels."""
    crowded = all(labelled(a) for a in mol.GetAtoms()) and any(a.GetDegree() >= 3 for a in mol.GetAtoms())
    if crowded:
        return LABELLED_SCALE
    pos = mol.GetConformer().GetPositions() if mol.GetNumConformers() else None
    if pos is None or not mol.GetNumBonds():
        return 1.0
    lengths = bond_lengths(mol)
    bond = lengths[len(lengths) // 2]

    def centre(ns):
        return mean([pos[numbers[n]] for n in ns])

    own = [a for a in arrows if all(n in numbers for end in (a.source, a.target) for n in end[1])]
    short = [a for a in own if math.dist(centre(a.source[1]), centre(a.target[1])) < 1.5 * bond]
    return TS_SCALE if len(own) >= 3 and len(short) == len(own) else 1.0


PLUS_BOX = (3, 5, 13, 17)  # the "+" of sign_picture
MAX_SCALE = 1.75
# Bonds closer than this (a three- or four-membered ring) leave an arrow between them no room.
MIN_REACH_PX = 20


def plus_boxes(items):
    """The box of each plus sign among the placed items."""
    return [(it["place"][0] + PLUS_BOX[0], it["place"][1] + PLUS_BOX[1], it["place"][0] + PLUS_BOX[2],
             it["place"][1] + PLUS_BOX[3]) for it in items if it["plus"]]


def side_canvas(species, bond_px, arrows=(), brackets=(), scales=None):
    """The species of one side as "A + B" on a canvas wide enough for their curved arrows: the
    picture without the arrows, the arrows' curves on it, the boxes of its labels, signs and
    dots (to lay back over the arrows), the height of the middle line, each mapped atom's point
    and what the drawing shows (see drawing_geometry). A species whose own arrow would be drawn
    shorter than MIN_ARROW_PX is drawn larger (scales: each species' scale, tried in turn); a
    plus sign an arrow would pass under moves up or down out of its way."""
    for mol, numbers in species:
        if mol.GetNumAtoms() > 1:
            lay_out_hydrogens(mol)
            write_out_one_carbon_groups(mol)
    scales = scales or [species_scale(mol, numbers, arrows) for mol, numbers in species]
    items, atoms, centres, bonds, rings, lines, scaled = [], {}, {}, [], [], [], []
    for i, (mol, numbers) in enumerate(species):
        number_of = {idx: n for n, idx in numbers.items()}
        bonds += [(number_of[b.GetBeginAtomIdx()], number_of[b.GetEndAtomIdx()]) for b in mol.GetBonds()
                  if b.GetBeginAtomIdx() in number_of and b.GetEndAtomIdx() in number_of]
        rings += [[number_of[j] for j in ring] for ring in mol.GetRingInfo().AtomRings()
                  if all(j in number_of for j in ring)]
        if i:
            items.append({"img": sign_picture("+"), "points": {}, "boxes": {}, "dots": [], "plus": True})
        if mol.GetNumAtoms() == 1:
            img, points, box, dots = lone_atom_picture(mol.GetAtomWithIdx(0))
            boxes = {0: box}
            scaled.append(1.0)
        else:
            charged = any(a.GetFormalCharge() for a in mol.GetAtoms())
            img, points, seen = draw_molecule_geometry(mol, -1, -1, bond_px,
                                                       label_padding=LABEL_PADDING if charged else 0.0,
                                                       scale=scales[i])
            boxes, dots = seen["boxes"], seen["radicals"]
            lines.append([(number_of.get(b.GetBeginAtomIdx()), number_of.get(b.GetEndAtomIdx()),
                           seen["lines"][b.GetIdx()]) for b in mol.GetBonds()])
            scaled.append(seen["scale"])
        dx = 0
        if i in brackets:
            img = bracketed(img)
            dx = BRACKET + 1
        items.append({"img": img, "plus": False, "species": i,
                      "points": {n: (points[idx][0] + dx, points[idx][1]) for n, idx in numbers.items()},
                      "boxes": {number_of.get(idx, -1 - idx): (b[0] + dx, b[1], b[2] + dx, b[3])
                                for idx, b in boxes.items()},
                      "dots": [(x + dx, y, r) for x, y, r in dots]})
    height = max(it["img"].height for it in items)
    x = 0
    label_boxes, dots, members = {}, [], {}
    for it in items:
        img = it["img"]
        y = (height - img.height) // 2
        it["place"] = (x, y)
        for n, (px, py) in it["points"].items():
            atoms[n] = (x + px, y + py)
            centres[n] = (x + img.width / 2, y + img.height / 2)
            members[n] = it.get("species")
        label_boxes.update({n: (b[0] + x, b[1] + y, b[2] + x, b[3] + y) for n, b in it["boxes"].items()})
        dots += [(px + x, py + y, r) for px, py, r in it["dots"]]
        x += img.width + GAP
    pluses = plus_boxes(items)
    mapped = {n: b for n, b in label_boxes.items() if n >= 0}
    curves = []
    for a in arrows:
        curves.append(arrow_curve(a, atoms, centres, bond_px, bonds, [c for c, _ in curves], rings,
                                  mapped, pluses))
    # A species whose own arrow is still too short is drawn larger.
    grow = set()
    for k, (a, (points, _)) in enumerate(zip(arrows, curves)):
        owners = {members.get(n) for end in (a.source, a.target) for n in end[1]}
        ends = [mean([atoms[n] for n in end[1]]) for end in (a.source, a.target)]
        cramped = a.source[0] == a.target[0] == "b" and math.dist(*ends) < MIN_REACH_PX
        others = [c for j, (c, _) in enumerate(curves) if j != k]
        if ((cramped or visible_length(points, list(label_boxes.values()) + pluses, others) < MIN_ARROW_PX)
                and len(owners) == 1 and None not in owners):
            i = owners.pop()
            if scaled[i] < MAX_SCALE and species[i][0].GetNumAtoms() > 1:
                grow.add(i)
    if grow:
        return side_canvas(species, bond_px, arrows, brackets,
                           [min(MAX_SCALE, scaled[i] + 0.25) if i in grow else scaled[i] for i in range(len(species))])
    # A plus sign an arrow passes under moves out of its way.
    all_points = [p for c, _ in curves for p in c]
    for it in items:
        if not it["plus"]:
            continue
        x0, y0 = it["place"]
        for dy in (0, 7, -7, 11, -11, 15, -15, 19, -19):
            box = (x0 + PLUS_BOX[0], y0 + dy + PLUS_BOX[1], x0 + PLUS_BOX[2], y0 + dy + PLUS_BOX[3])
            if 0 <= box[1] - 3 and box[3] + 3 <= height and not any(in_box(p, box, 2) for p in all_points):
                it["place"] = (x0, y0 + dy)
                break
    pluses = plus_boxes(items)
    xs = [p[0] for p in all_points]
    ys = [p[1] for p in all_points]
    left, top = min([0] + [v - 5 for v in xs]), min([0] + [v - 5 for v in ys])
    right, bottom = max([x - GAP] + [v + 5 for v in xs]), max([height] + [v + 5 for v in ys])
    out = Image.new("RGB", (int(math.ceil(right - left)), int(math.ceil(bottom - top))), (255, 255, 255))
    for it in items:
        out.paste(it["img"], (int(it["place"][0] - left), int(it["place"][1] - top)))
    shift = (-int(left), -int(top))  # pasted at whole pixels

    def moved(box):
        return (box[0] + shift[0], box[1] + shift[1], box[2] + shift[0], box[3] + shift[1])
    shifted = [([(px + shift[0], py + shift[1]) for px, py in c], half) for c, half in curves]
    seen = {"boxes": {n: moved(b) for n, b in label_boxes.items()}, "pluses": [moved(b) for b in pluses],
            "radicals": [(px + shift[0], py + shift[1], r) for px, py, r in dots], "lines": lines,
            "arrows": list(zip(arrows, shifted))}
    marks = (list(seen["boxes"].values()) + seen["pluses"]
             + [(px - r, py - r, px + r, py + r) for px, py, r in seen["radicals"]])
    return (out, shifted, marks, height / 2 + shift[1],
            {n: (px + shift[0], py + shift[1]) for n, (px, py) in atoms.items()}, seen)


def labels_over_arrows(plain, arrowed, marks):
    """The atom labels, charges, plus signs and radical dots of the plain picture (marks: their
    boxes) laid back over the arrows, with a pixel of white round them, so that an arrow passing
    a label never hides a letter or a sign."""
    ink = plain.convert("L").point(lambda v: 255 if v < 200 else 0)
    near = Image.new("L", plain.size, 0)
    d = ImageDraw.Draw(near)
    for x0, y0, x1, y1 in marks:
        d.rectangle((x0 - 2, y0 - 2, x1 + 2, y1 + 2), fill=255)
    halo = ImageChops.multiply(ink.filter(ImageFilter.MaxFilter(3)), near)
    return Image.composite(plain, arrowed, halo)


def side_picture(species, bond_px, arrows=(), brackets=()):
    """The species of one side as "A + B", and the curved arrows over them, under the labels;
    the height of its middle line and what it shows (see side_canvas)."""
    out, curves, marks, mid, _, seen = side_canvas(species, bond_px, arrows, brackets)
    if not curves:
        return out, mid, seen
    return labels_over_arrows(out, draw_arrows(out, curves), marks), mid, seen


def positions(mol, numbers):
    conf = mol.GetConformer()
    return {n: Point2D(conf.GetAtomPosition(i).x, conf.GetAtomPosition(i).y) for n, i in numbers.items()}


def step_rows(step, arrows, label, brackets, bond_px, limit, drawn, record=None):
    """The lines of one step: reactants, labelled arrow, products; the products go to a line of
    their own, led by the arrow, where one line would be too wide. A species an earlier step
    drew (drawn: by SMILES and map numbers) is drawn again the same way, unless the step closes
    a bond inside it; a new one takes the shape of its product where it can, and the products
    take the reactants' shape. record: a list that takes what the two sides show, as drawn."""
    def key(m):
        return mechanisms.plain(m), frozenset(a.GetAtomMapNum() for a in m.GetAtoms())

    products = [drawable(m) for m in step.products]
    for mol, numbers in products:
        rdDepictor.Compute2DCoords(mol)
    made = mechanisms.Side(step.products).bonds.keys() - mechanisms.Side(step.reactants).bonds.keys()
    reactants, placed = [], {}
    for i, m in enumerate(step.reactants):
        mol, numbers = drawable(m)
        # A three-membered "ring" is a 1,2-shift, which reads better drawn open; so does a ring
        # fused at a substituted atom (see fused).
        paths = {(n, k): Chem.GetShortestPath(mol, numbers[n], numbers[k])
                 for n, k in made if n in numbers and k in numbers}
        closing = [pair for pair, path in paths.items() if len(path) > 3 and not fused(mol, path)]
        if closing:
            depict_closing(mol, numbers, closing)
        elif key(m) in drawn:
            rdDepictor.Compute2DCoords(mol, coordMap={numbers[n]: p for n, p in drawn[key(m)].items()})
        elif (best := depict(mol, numbers, products)) is not None:
            placed.setdefault(best, []).append(i)
        reactants.append((mol, numbers))
    for group in placed.values():
        joined = together([reactants[i] for i in group]) if len(group) > 1 else None
        if joined:
            reactants[group[0]] = joined
            for i in group[1:]:
                reactants[i] = None
    reactants = [r for r in reactants if r]
    for m, (mol, numbers) in zip(step.products, products):
        depict(mol, numbers, reactants)
        drawn[key(m)] = positions(mol, numbers)
    arrow, arrow_y = label_picture(label)
    while True:
        left, left_mid, left_seen = side_picture(reactants, bond_px, arrows)
        right, right_mid, right_seen = side_picture(products, bond_px, brackets=brackets)
        if max(left.width, right.width + arrow.width + GAP) <= limit or bond_px <= MIN_BOND_PX:
            break
        bond_px -= 2
    if record is not None:
        record += [left_seen, right_seen]
    if left.width + right.width + arrow.width + 2 * GAP <= limit:
        return [[(left, left_mid), (arrow, arrow_y), (right, right_mid)]]
    return [[(left, left_mid)], [(arrow, arrow_y), (right, right_mid)]]


def intermediates(reaction_steps, equation):
    """Per step, the indices of its products that a later step takes and that are neither the
    equation's molecules (up to protons) nor small or inorganic reagents (AlCl4-) nor a reagent
    a step takes from outside, up to protons (piperidine, the piperidinium it gives): the
    intermediates, drawn in brackets."""
    shown = {mechanisms.neutral(s) for s in equation.replace(">>", ".").split(".")}
    made = set()
    for step in reaction_steps:
        shown |= {mechanisms.neutral(mechanisms.plain(m)) for m in step.reactants if mechanisms.plain(m) not in made}
        made |= {mechanisms.plain(m) for m in step.products}
    result = []
    for i, step in enumerate(reaction_steps):
        later = {mechanisms.plain(m) for s in reaction_steps[i + 1:] for m in s.reactants}
        result.append({j for j, m in enumerate(step.products)
                        if mechanisms.plain(m) in later and m.GetNumHeavyAtoms() >= 4
                        and any(a.GetSymbol() == "C" for a in m.GetAtoms())
                        and mechanisms.neutral(mechanisms.plain(m)) not in shown})
    return result


def mechanism_picture(rows, equation, record=None):
    """Each step on a line of its own (two where it is wide), one below the other. record: a
    list that takes what each side of each step shows (see side_canvas)."""
    steps = [mechanisms.parse_step(r["smiles"]) for _, _, r in rows]
    lines = []
    if any("proposal" in r["source"] for _, _, r in rows):
        note = Image.new("RGB", (MECHANISM_WIDTH - 2 * MARGIN, 18), (255, 255, 255))
        common.draw_centered(ImageDraw.Draw(note), note.width / 2, 3,
                             "A proposal: the texts do not call this mechanism established.",
                             common.font(11, True), INK)
        lines.append([(note, 9)])
    drawn = {}
    for (_, _, row), step, brackets in zip(rows, steps, intermediates(steps, equation)):
        lines += step_rows(step, mechanisms.parse_arrows(row["arrows"]), row["label"], brackets,
                           BOND_PX, MECHANISM_WIDTH - 2 * MARGIN, drawn, record)
    widths = [sum(p.width for p, _ in line) + GAP * (len(line) - 1) for line in lines]
    # Each line's pictures are lined up on their middles (the reaction arrow on the molecules').
    ups = [max(mid for _, mid in line) for line in lines]
    downs = [max(p.height - mid for p, mid in line) for line in lines]
    W = max(widths) + 2 * MARGIN
    H = sum(u + d for u, d in zip(ups, downs)) + ROW_GAP * (len(lines) - 1) + 2 * MARGIN
    img = Image.new("RGB", (int(W), int(H)), (255, 255, 255))
    y = MARGIN
    for line, w, up, down in zip(lines, widths, ups, downs):
        x = MARGIN + (W - 2 * MARGIN - w) // 2
        for p, mid in line:
            img.paste(p, (int(x), int(y + up - mid)))
            x += p.width + GAP
        y += up + down + ROW_GAP
    return img


def main(out_root):
    out = common.out_dir(out_root, "orga")
    names = [r["orga"] for r in common.read_table("Reaction")]
    smiles = common.read_csv(os.path.join(common.REPO, "data", "reactions-smiles.csv"))
    if [r["orga"] for r in smiles] != names:
        sys.exit("reactions: data/reactions-smiles.csv does not follow the rows of Reaction.csv")
    steps = mechanisms.read()
    none = no_mechanism_picture()
    for n, row in enumerate(smiles, start=1):
        common.save_gif(equation_picture(row["smiles"]), "%s/%d.gif" % (out, n), colors=32)
        if row["orga"] in steps:
            common.save_gif(mechanism_picture(steps[row["orga"]], row["smiles"]), "%s/%dm.gif" % (out, n), colors=64)
        else:
            common.save_gif(none, "%s/%dm.gif" % (out, n), colors=8)
    print("reactions: %d equations, %d mechanisms drawn" % (len(smiles), len(steps)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else common.DATA_OUT)
