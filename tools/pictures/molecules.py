"""Molecule drawings by RDKit at a fixed bond length, shared by the reaction and structure pictures."""
import io
import math
import re

from PIL import Image, ImageDraw
from rdkit import Chem, RDLogger
from rdkit.Chem import rdDepictor, rdMolDescriptors
from rdkit.Chem.Draw import rdMolDraw2D

import common

INK = (0, 0, 0)

RDLogger.DisableLog("rdApp.*")
rdDepictor.SetPreferCoordGen(True)


def draw_molecule(mol, width, height, bond_px, highlight=None):
    return draw_molecule_with_atoms(mol, width, height, bond_px, highlight)[0]


# RDKit's own scale (pixels per unit of its coordinates) and the label font size it gives.
RDKIT_SCALE = 20
RDKIT_FONT = 12
# Sulfur's pale yellow and iodine's pale violet are hard to read on white: darker shades.
DARKER = {16: (0.62, 0.47, 0.0), 53: (0.42, 0.0, 0.62)}
# A radical's electron: a dot a reader sees at once, beside the atom's label or vertex.
RADICAL_RADIUS = 2.2
RADICAL_GAP = 2.0
# The least line a bond shows between its atoms' labels, and the scales a species is drawn at
# (labels staying their size) until every bond shows that much.
MIN_BOND_LINE = 5.0
SCALE_STEPS = (1.0, 1.2, 1.4, 1.6, 1.8)
NONMETALS = {"H", "B", "C", "N", "O", "F", "Si", "P", "S", "Cl", "Se", "Br", "I", "*"}


def no_metal_radicals(mol):
    """RDKit counts a bonded metal's unused valence as radical electrons (Cu-Cl, Ag-O, BrZn+ drawn
    with a dot); a bonded metal is not a radical."""
    for a in mol.GetAtoms():
        if a.GetSymbol() not in NONMETALS and a.GetDegree():
            a.SetNumRadicalElectrons(0)


def _options(d, bond_px, highlight, label_padding, scale):
    o = d.drawOptions()
    o.fixedBondLength = bond_px
    o.padding = 0.06
    o.minFontSize = 11
    o.bondLineWidth = 1
    o.additionalAtomLabelPadding = label_padding
    o.updateAtomPalette(DARKER)
    if scale != 1.0:
        o.scalingFactor = RDKIT_SCALE * scale
        o.fixedBondLength = bond_px * scale
        o.maxFontSize = RDKIT_FONT
    if highlight is not None:
        o.useBWAtomPalette()
        o.highlightRadius = 0.45
        o.padding = 0.12  # room for the mark round an atom at the edge


def _draw(d, mol, highlight):
    if highlight is None:
        d.DrawMolecule(mol)
    else:
        atom, colour = highlight
        d.DrawMolecule(mol, highlightAtoms=[atom], highlightAtomColors={atom: colour}, highlightBonds=[])
    d.FinishDrawing()


def _numbers(text):
    v = [float(x) for x in re.findall(r"-?\d+(?:\.\d+)?", text)]
    return list(zip(v[0::2], v[1::2]))


def geometry(mol, width, height, bond_px, highlight=None, label_padding=0.0, scale=1.0):
    """What the drawing of mol shows, read from RDKit's SVG of it: each labelled atom's label box
    (x0, y0, x1, y1) by atom index, and each bond's line as drawn, by bond index, as the length
    its line runs along the bond (what the labels at its ends leave of it)."""
    d = rdMolDraw2D.MolDraw2DSVG(width, height)
    _options(d, bond_px, highlight, label_padding, scale)
    _draw(d, mol, highlight)
    svg = d.GetDrawingText()
    atoms = [(p.x, p.y) for p in (d.GetDrawCoords(i) for i in range(mol.GetNumAtoms()))]
    boxes, ends = {}, {}
    for cls, path in re.findall(r"<path class='([^']*)' d='([^']*)'", svg):
        names = cls.split()
        points = _numbers(path)
        if names[0].startswith("bond-"):
            ends.setdefault(int(names[0][5:]), []).extend(points)
        elif len(names) == 1 and names[0].startswith("atom-") and points:
            i = int(names[0][5:])
            xs, ys = [p[0] for p in points], [p[1] for p in points]
            box = boxes.get(i, (math.inf, math.inf, -math.inf, -math.inf))
            boxes[i] = (min(box[0], *xs), min(box[1], *ys), max(box[2], *xs), max(box[3], *ys))
    lines = {}
    for b in mol.GetBonds():
        a0, a1 = atoms[b.GetBeginAtomIdx()], atoms[b.GetEndAtomIdx()]
        length = math.dist(a0, a1) or 1
        along = [((x - a0[0]) * (a1[0] - a0[0]) + (y - a0[1]) * (a1[1] - a0[1])) / length
                 for x, y in ends.get(b.GetIdx(), [])]
        lines[b.GetIdx()] = max(along) - min(along) if along else 0.0
    return atoms, boxes, lines


def radical_spots(mol, atoms, boxes):
    """Where each radical electron's dot goes: on the side of its atom away from its bonds, clear
    of its label, or beside the vertex of an unlabelled atom."""
    spots = []
    for a in mol.GetAtoms():
        n = a.GetNumRadicalElectrons()
        if not n:
            continue
        x, y = atoms[a.GetIdx()]
        bonds = [math.atan2(atoms[o.GetIdx()][1] - y, atoms[o.GetIdx()][0] - x) for o in a.GetNeighbors()]

        def room(angle):
            return min([math.pi] + [abs((angle - b + math.pi) % (2 * math.pi) - math.pi) for b in bonds])
        # Up first, as the texts write a dot over a label, then round the atom.
        angles = [-math.pi / 2 + k * math.pi / 4 for k in (0, 2, -2, 1, -1, 3, -3, 4)]
        angle = max(angles, key=lambda t: (round(room(t), 3), -angles.index(t)))
        dx, dy = math.cos(angle), math.sin(angle)
        box = boxes.get(a.GetIdx())
        r = 0.0
        if box:
            while box[0] <= x + dx * r <= box[2] and box[1] <= y + dy * r <= box[3]:
                r += 0.5
        else:
            r = 3.0
        r += RADICAL_GAP + RADICAL_RADIUS
        cx, cy = x + dx * r, y + dy * r
        for i in range(n):
            off = (i - (n - 1) / 2) * (2 * RADICAL_RADIUS + 1.5)
            spots.append((cx - dy * off, cy + dx * off, RADICAL_RADIUS))
    return spots


def draw_dots(img, spots, k=4):
    """Filled dots (x, y, radius), smoothed by drawing them four times larger."""
    if not spots:
        return img
    mask = Image.new("L", (img.width * k, img.height * k), 0)
    d = ImageDraw.Draw(mask)
    for x, y, r in spots:
        x, y = x * k, y * k
        d.ellipse((x - r * k, y - r * k, x + r * k, y + r * k), fill=255)
    mask = mask.resize(img.size, Image.Resampling.LANCZOS)
    return Image.composite(Image.new("RGB", img.size, INK), img, mask)


def draw_molecule_with_atoms(mol, width, height, bond_px, highlight=None, label_padding=0.0, scale=1.0):
    """The picture and the pixel position of each atom, by atom index. highlight: (atom index,
    colour as 0-1 RGB) of one atom to mark, drawn in black and white so that the mark is the only
    colour. label_padding (a fraction of the font size) keeps bond ends back from atom labels, so
    a small charge sign stays clear of the bond beside it. scale: bonds drawn that much longer,
    with labels of the usual size."""
    img, atoms, _ = draw_molecule_geometry(mol, width, height, bond_px, highlight, label_padding, scale)
    return img, atoms


def hydrogens_label(h):
    """An atom label's hydrogens, their count lowered: "", "H", "H<sub>3</sub>"."""
    return ("H" if h else "") + ("<sub>%d</sub>" % h if h > 1 else "")


def draw_molecule_geometry(mol, width, height, bond_px, highlight=None, label_padding=0.0, scale=1.0):
    """As draw_molecule_with_atoms, drawn larger where a bond would show less than MIN_BOND_LINE
    of line between its labels (a fitted canvas only), with radical electrons as plain dots; and
    what it shows: {"boxes": label box by atom index, "lines": bond line by bond index,
    "radicals": (x, y, radius) of each dot, "scale": the scale drawn at}."""
    mol = Chem.Mol(mol)
    radicals = Chem.Mol(mol)
    for a in mol.GetAtoms():
        if a.GetNumRadicalElectrons() and a.GetSymbol() == "C" and not a.IsInRing() and not a.HasProp("atomLabel"):
            # Without its dot RDKit would draw the carbon as a bare line end: its label is written.
            a.SetProp("atomLabel", "C" + hydrogens_label(a.GetTotalNumHs()))
        a.SetNumRadicalElectrons(0)
    steps = [s for s in SCALE_STEPS if s >= scale] if width < 0 else []
    for s in [scale] + steps[1:]:
        atoms, boxes, lines = geometry(mol, width, height, bond_px, highlight, label_padding, s)
        if min(lines.values(), default=MIN_BOND_LINE) >= MIN_BOND_LINE:
            break
    scale = s
    d = rdMolDraw2D.MolDraw2DCairo(width, height)
    _options(d, bond_px, highlight, label_padding, scale)
    _draw(d, mol, highlight)
    img = Image.open(io.BytesIO(d.GetDrawingText())).convert("RGB")
    spots = radical_spots(radicals, atoms, boxes)
    if spots and width < 0:
        # A fitted canvas grows to take a dot beyond its edge.
        margin = RADICAL_RADIUS + 2
        left = max(0, math.ceil(max(margin - x for x, _, _ in spots)))
        top = max(0, math.ceil(max(margin - y for _, y, _ in spots)))
        right = max(0, math.ceil(max(x + margin - img.width for x, _, _ in spots)))
        bottom = max(0, math.ceil(max(y + margin - img.height for _, y, _ in spots)))
        if left or top or right or bottom:
            grown = Image.new("RGB", (img.width + left + right, img.height + top + bottom), (255, 255, 255))
            grown.paste(img, (left, top))
            img = grown
            atoms = [(x + left, y + top) for x, y in atoms]
            boxes = {i: (b[0] + left, b[1] + top, b[2] + left, b[3] + top) for i, b in boxes.items()}
            spots = [(x + left, y + top, r) for x, y, r in spots]
    img = draw_dots(img, spots)
    return img, atoms, {"boxes": boxes, "lines": lines, "radicals": spots, "scale": scale}


def formula_picture(formula):
    """A formula in text, its counts set lower and smaller, as RDKit labels atoms."""
    runs, i = [], 0
    while i < len(formula):
        j = i
        while j < len(formula) and formula[j].isdigit() == formula[i].isdigit():
            j += 1
        runs.append((formula[i:j], formula[i].isdigit()))
        i = j
    return runs_picture(runs, right=1)[0]


def runs_picture(runs, sign="", right=0):
    """Runs of (text, lowered) written as RDKit labels atoms, the lowered ones (counts) smaller
    and lower, then a charge sign raised: the picture, and the middle of each run in pixels.
    right: pixels of white added after the usual margin."""
    k = 4
    base, small = common.font(13 * k), common.font(9 * k)
    probe = ImageDraw.Draw(Image.new("RGB", (1, 1)))
    width = sum(probe.textlength(t, font=small if lowered else base) for t, lowered in runs)
    size = (int(width + probe.textlength(sign, font=small)) // k + 8 + right, 24)
    img, d = common.supersampled(size, k, (255, 255, 255))
    x, middles = 4 * k, []
    for t, lowered in runs:
        f = small if lowered else base
        w = probe.textlength(t, font=f)
        middles.append((x + w / 2) / k)
        d.text((x, (4 + (5 if lowered else 0)) * k), t, font=f, fill=INK)
        x += w
    if sign:
        d.text((x, 1 * k), sign, font=small, fill=INK)
    return common.down(img, size), middles


def molecule_picture(smiles, bond_px, max_width, max_height=None, highlight=None):
    """The molecule at RDKit's natural drawing size, or smaller where it would exceed the bounds;
    highlight as for draw_molecule. smiles may also be a molecule read already."""
    mol = Chem.Mol(smiles) if isinstance(smiles, Chem.Mol) else Chem.MolFromSmiles(smiles)
    if mol is None:
        raise ValueError("unreadable SMILES: " + smiles)
    no_metal_radicals(mol)
    rdDepictor.Compute2DCoords(mol)
    try:
        img = draw_molecule(mol, -1, -1, bond_px, highlight)
    except RuntimeError:
        # RDKit's canvas fitted to the molecule fails on molecules of hydrogen alone (H2):
        # those are written as their formula.
        return formula_picture(rdMolDescriptors.CalcMolFormula(mol))
    shrink = min(max_width / img.width, (max_height or img.height) / img.height)
    if shrink < 1:
        # Too large: drawn again on a canvas of the bounded size, which RDKit fills by scaling
        # the molecule down.
        img = draw_molecule(mol, max(1, int(img.width * shrink)), max(1, int(img.height * shrink)), bond_px,
                            highlight)
    return img
