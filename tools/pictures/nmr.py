"""NMR charts: Data/nmr/1h/<picture>.gif and Data/nmr/13c/<picture>.gif, one per entry of
data/spectro/RMN1Hspectro.csv and RMN13Cspectro.csv, named by their `picture` column.

Each chart starts with the whole δ scale (15 to 0 ppm for protons, 230 to 0 ppm for carbon-13)
as a thin strip that shows where the entry's lines lie, and below it a δ axis zoomed to them,
so that a narrow range is not squeezed into a few pixels. One row per line of the entry: a
correlation range as a bar, the measured 5-95 % range as a bar of its own colour with its
median as a notch and its caption (median, count) beneath, a shift from the literature as a
mark with its value, a compound from the shift database as a small structure drawing with the
atom meant highlighted, and the mark of its shift; under the rows, the sources the lines cite
(sources.csv).
"""
import math
import os
import re
import sys
import textwrap

from PIL import Image, ImageDraw
from rdkit import Chem
from rdkit.Chem import rdDepictor
from rdkit.Geometry import Point3D

import common
from molecules import draw_molecule

WIDTH = 510  # proton charts are painted 100 twips into the canvas, so at most about 513 wide
LABEL_W = 196
PLOT_X0, PLOT_X1 = LABEL_W + 14, WIDTH - 16
SCALES = {"1h": (15.0, 1.0, 3), "13c": (230.0, 10.0, 50)}  # top, strip minor step, strip labelled step
STRIP_Y, AXIS_Y = 20, 72             # the full-scale strip's line and the zoomed axis
MIN_SPAN = {"1h": 0.4, "13c": 4.0}   # the zoomed axis never shows less than this
# No 2.5: its labels would be halves (127.5, 122.5) that crowd an axis of eight intervals.
STEPS = (0.05, 0.1, 0.2, 0.25, 0.5, 1, 2, 5, 10, 20, 25, 50)
ROW_H = 22
CAPTION_H = 14
STRUCTURE = (LABEL_W - 4, 100)       # largest drawing of an example compound
BOND_PX = 16
# RDKit keeps atom labels at 11 px however far a drawing shrinks, so below about 10 px a bond
# no longer clears the labels at its ends: an example that needs shorter bonds to fit is named
# but not drawn.
MIN_BOND_PX = 10
TURNS = (0, 30, 60, 90, 120, 150)    # degrees; multiples of 30 keep ring and chain bonds tidy
NBSP = "\u00a0"
BAR = (0x2B, 0x5C, 0xB8)
MEASURED = (0x1B, 0x7F, 0x4C)
MARK = (0xC0, 0x20, 0x20)
INK = (0x20, 0x20, 0x20)
GREY = (0x70, 0x70, 0x70)
GRID = (0xE4, 0xE4, 0xE4)
WINDOW = (0xF0, 0xE0, 0x90)          # the zoomed part on the full-scale strip
HIGHLIGHT = (0xF4, 0xA0, 0xA0)       # the atom meant in an example compound
TOO_LARGE = "Example of %d atoms, too large to draw here:"
TOO_FEW = "Fewer than 10 shifts from 8 compounds measured: no range, the compounds alone"


def label_font():
    return common.font(12, condensed=True)


def small_font():
    return common.font(10)


def from_database(line):
    return "nmrshiftdb2" in line["sources"].split(";")


def zoom(lines, nucleus):
    """The zoomed axis: lowest and highest δ shown and the labelled step, a round step that
    gives four to eight intervals with some room on either side of the lines."""
    top = SCALES[nucleus][0]
    lo = min(float(ln["low"]) for ln in lines)
    hi = max(float(ln["high"]) for ln in lines)
    span = max(hi - lo, MIN_SPAN[nucleus])
    mid = (lo + hi) / 2
    lo, hi = mid - span * 0.58, mid + span * 0.58
    # The intervals are counted on the axis as the scale's ends cut it.
    for step in STEPS:
        a, b = max(0.0, math.floor(lo / step) * step), min(top, math.ceil(hi / step) * step)
        if (b - a) / step <= 8:
            break
    return a, b, step


def ppm(v, step):
    """v, a multiple of step, with as many decimals as the step has, so that it prints exactly."""
    decimals = next(d for d in range(4) if abs(step * 10 ** d - round(step * 10 ** d)) < 1e-9)
    return "%.*f" % (decimals, v)


def axis_ticks(a, b, step):
    """The zoomed axis's ticks from a to b: (δ, text) at each step, (δ, None) half-way between.
    The scale's end may cut the axis off between two steps."""
    ticks = []
    for k in range(math.ceil(a / step - 1e-9) * 2, math.floor(b / step + 1e-9) * 2 + 1):
        v = k * step / 2
        ticks.append((v, None if k % 2 else ppm(v, step)))
    return ticks


def strip_labels(nucleus):
    """The full-scale strip's numbers: (δ, text)."""
    top, _, labelled = SCALES[nucleus]
    return [(i * labelled, "%g" % (i * labelled)) for i in range(int(round(top / labelled)) + 1)]


def strip_label_box(d, x, text):
    """The box a number of the full-scale strip takes, centred on x."""
    w, h = common.text_size(d, text, small_font())
    return (round(x - w / 2), STRIP_Y + 15, round(x + w / 2) + 1, STRIP_Y + 15 + h + 1)


def keep_units(text):
    """A number and its unit (ppm, %) never part at a line break."""
    return re.sub(r"([0-9]) (ppm|%)", "\\1" + NBSP + "\\2", text)


def turned(mol, degrees):
    """A copy of mol with its 2D layout turned about its centre."""
    m = Chem.Mol(mol)
    conf = m.GetConformer()
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    pts = [conf.GetAtomPosition(i) for i in range(m.GetNumAtoms())]
    cx, cy = sum(p.x for p in pts) / len(pts), sum(p.y for p in pts) / len(pts)
    for i, p in enumerate(pts):
        x, y = p.x - cx, p.y - cy
        conf.SetAtomPosition(i, Point3D(c * x - s * y, s * x + c * y, 0.0))
    return m


def example_layout(mol, atom):
    """(molecule laid out, width, height) of an example's drawing in the structure box: turned
    by the multiple of 30 degrees that lets it be drawn largest (unturned when it fits at full
    size), or None when even so its bonds would be shorter than MIN_BOND_PX."""
    highlight = (atom, tuple(c / 255 for c in HIGHLIGHT))
    mol = Chem.Mol(mol)
    rdDepictor.Compute2DCoords(mol)
    best = None
    for degrees in TURNS:
        m = turned(mol, degrees) if degrees else mol
        w, h = draw_molecule(m, -1, -1, BOND_PX, highlight).size
        scale = min(1.0, STRUCTURE[0] / w, STRUCTURE[1] / h)
        if best is None or scale > best[0] + 1e-9:
            best = (scale, m, w, h)
        if scale >= 1:
            break
    scale, m, w, h = best
    if BOND_PX * scale < MIN_BOND_PX:
        return None
    return m, max(1, int(w * scale)), max(1, int(h * scale))


def example_picture(mol, atom):
    """The drawing of an example compound with the atom meant highlighted, None when too large."""
    layout = example_layout(mol, atom)
    if layout is None:
        return None
    m, w, h = layout
    return draw_molecule(m, w, h, BOND_PX, (atom, tuple(c / 255 for c in HIGHLIGHT)))


def example(label):
    """(molecule without map numbers, index of the atom meant, solvent and record text) of a
    database example label such as 'CC(=O)[CH3:1] (CDCl3, 10020694)'."""
    smiles, _, rest = label.partition(" (")
    mol = Chem.MolFromSmiles(smiles)
    meant = [a.GetIdx() for a in mol.GetAtoms() if a.GetAtomMapNum() == 1]
    if len(meant) != 1:
        sys.exit("nmr: an example without its atom marked: " + label)
    for a in mol.GetAtoms():
        a.SetAtomMapNum(0)
    parts = rest.rstrip(")").split(", ")
    return mol, meant[0], parts[:-1], parts[-1]


def source_lines(codes, refs):
    lines = []
    for c in codes:
        kind, ref = refs.get(c, ("journal", c))
        text = c if kind == "journal" else "%s: %s" % (c, ref.split(": ")[0])
        lines += textwrap.wrap(text, 84, subsequent_indent="    ")
    return lines


class Row:
    def __init__(self, line, height, text, picture=None, note=None, caption=()):
        self.line, self.height, self.text, self.picture, self.note = line, height, text, picture, note
        self.caption = caption


def rows_of(d, lines, names):
    out = []
    for ln in lines:
        if ln["kind"] == "shift" and from_database(ln):
            mol, atom, solvent, record = example(ln["label"])
            pic = example_picture(mol, atom)
            name = names.get(Chem.MolToSmiles(mol))
            note = "%sδ %s%s · NMRShiftDB2 %s" % (name + " · " if name else "", ln["low"],
                                                 "".join(" · " + s for s in solvent), record)
            if pic is None:
                # Named, with its record, but too large to be read at the size of the box.
                text = [TOO_LARGE % mol.GetNumHeavyAtoms()]
                out.append(Row(ln, ROW_H + 14, text, note=note))
            else:
                out.append(Row(ln, pic.height + 20, [], pic, note))
            continue
        text, caption = ln["label"], []
        if ln["kind"] == "measured":
            text, _, caption = text.partition(": ")
            # The range goes to the next line whole rather than leave its unit behind.
            measured = NBSP.join(("5\u201395", "%", "%s\u2013%s" % (ln["low"], ln["high"]), "ppm"))
            caption = common.wrap_words(d, keep_units(caption) + "; " + measured, small_font(), WIDTH - 20)
        wrapped = common.wrap_words(d, text, label_font(), LABEL_W - 4)
        height = max(ROW_H, 15 * len(wrapped) + 6) + CAPTION_H * len(caption)
        out.append(Row(ln, height, wrapped, caption=caption))
    return out


def chart(nucleus, lines, refs, names):
    top, minor, labelled = SCALES[nucleus]
    codes = []
    for ln in lines:
        for c in ln["sources"].split(";"):
            c = c.strip()
            if c and c not in codes:
                codes.append(c)
    probe = ImageDraw.Draw(Image.new("RGB", (1, 1)))
    small = small_font()
    foot = ["Sources:"] + source_lines(codes, refs)
    bars = [ln for ln in lines if ln["kind"] == "measured"]
    too_few = not bars and any(ln["kind"] == "shift" and from_database(ln) for ln in lines)
    rows = rows_of(probe, lines, names)
    a, b, step = zoom(lines, nucleus)

    y = AXIS_Y + 6 + (16 if too_few else 0)
    tops = []
    for r in rows:
        tops.append(y)
        y += r.height
    rows_bottom = y
    H = rows_bottom + 10 + 13 * len(foot) + 6
    img = Image.new("RGB", (WIDTH, H), (255, 255, 255))
    d = ImageDraw.Draw(img)

    def x_full(v):
        return PLOT_X1 - v / top * (PLOT_X1 - PLOT_X0)

    def x_zoom(v):
        return PLOT_X1 - (v - a) / (b - a) * (PLOT_X1 - PLOT_X0)

    # The whole scale: where on it the zoomed axis lies, joined to the zoomed axis below, and
    # the lines as thin strokes.
    d.text((4, STRIP_Y - 6), "Full scale", font=small, fill=GREY)
    d.line((x_full(b), STRIP_Y + 9, PLOT_X0, AXIS_Y - 22), fill=WINDOW, width=1)
    d.line((x_full(a), STRIP_Y + 9, PLOT_X1, AXIS_Y - 22), fill=WINDOW, width=1)
    d.rectangle((x_full(b), STRIP_Y - 3, x_full(a), STRIP_Y + 9), fill=WINDOW)
    for ln in lines:
        lo, hi = float(ln["low"]), float(ln["high"])
        colour = MEASURED if ln["kind"] == "measured" else MARK if ln["kind"] == "shift" else BAR
        d.rectangle((x_full(hi), STRIP_Y + 1, max(x_full(lo), x_full(hi) + 1), STRIP_Y + 5), fill=colour)
    d.line((PLOT_X0, STRIP_Y + 9, PLOT_X1, STRIP_Y + 9), fill=GREY)
    for i in range(int(round(top / minor)) + 1):
        v = i * minor
        major = abs(v / labelled - round(v / labelled)) < 1e-9
        d.line((x_full(v), STRIP_Y + 9, x_full(v), STRIP_Y + (13 if major else 11)), fill=GREY)
    # The connectors pass behind the numbers: each stands on white.
    for v, text in strip_labels(nucleus):
        box = strip_label_box(d, x_full(v), text)
        d.rectangle((box[0] - 1, box[1] - 1, box[2], box[3]), fill=(255, 255, 255))
        common.draw_centered(d, x_full(v), STRIP_Y + 15, text, small, GREY)

    # The zoomed axis: labelled ticks at the step, unlabelled ones between, grid lines down.
    for v, text in axis_ticks(a, b, step):
        x = x_zoom(v)
        if text is None:
            d.line((x, AXIS_Y - 3, x, AXIS_Y), fill=INK)
            continue
        d.line((x, AXIS_Y - 6, x, AXIS_Y), fill=INK)
        d.line((x, AXIS_Y + 1, x, rows_bottom), fill=GRID)
        common.draw_centered(d, x, AXIS_Y - 19, text, common.font(11), INK)
    d.line((PLOT_X0, AXIS_Y, PLOT_X1, AXIS_Y), fill=INK)
    d.text((4, AXIS_Y - 20), "\u03b4 (ppm)", font=common.font(12, True), fill=INK)
    if too_few:
        d.text((4, AXIS_Y + 5), TOO_FEW, font=small, fill=MEASURED)

    for r, y in zip(rows, tops):
        ln = r.line
        lo, hi = float(ln["low"]), float(ln["high"])
        if r.picture is not None:
            img.paste(r.picture, (4, y + 2))
            mid = y + 2 + r.picture.height / 2
            d.text((4, y + r.picture.height + 3), r.note, font=small, fill=GREY)
        elif r.note is not None:
            mid = y + r.height / 2
            d.text((4, y + 4), r.text[0], font=small, fill=GREY)
            d.text((4, y + 18), r.note, font=small, fill=GREY)
        else:
            mid = y + min(r.height - CAPTION_H * len(r.caption), 15 * len(r.text) + 6) / 2
            for j, t in enumerate(r.text):
                d.text((4, mid - 7.5 * len(r.text) + 15 * j), t, font=label_font(), fill=INK)
        if ln["kind"] == "shift" or lo == hi:
            x = x_zoom(lo)
            d.line((x, mid - 8, x, mid + 8), fill=MARK, width=2)
            value = ln["low"]
            tw, _ = common.text_size(d, value, small)
            tx = x + 5 if x + 5 + tw < WIDTH - 2 else x - 5 - tw
            d.text((tx, mid - 7), value, font=small, fill=MARK)
        else:
            xa, xb = x_zoom(hi), x_zoom(lo)
            colour = MEASURED if ln["kind"] == "measured" else BAR
            d.rectangle((xa, mid - 5, max(xb, xa + 2), mid + 5), fill=colour)
            median = re.search(r"median (-?[0-9.]+)", ln["label"])
            if median:
                xm = x_zoom(float(median.group(1)))
                d.line((xm, mid - 5, xm, mid + 5), fill=(255, 255, 255), width=2)
        for j, t in enumerate(r.caption):
            d.text((14, y + r.height - CAPTION_H * (len(r.caption) - j) - 1), t, font=small, fill=MEASURED)

    y = rows_bottom + 10
    for j, text in enumerate(foot):
        d.text((4, y + 13 * j), text, font=common.font(10, j == 0), fill=INK)
    return img


def main(out_root):
    spectro = os.path.join(common.REPO, "data", "spectro")
    refs = {r["code"]: (r["type"], r["reference"]) for r in common.read_csv(os.path.join(spectro, "sources.csv"))}
    names = {r["smiles"]: r["name"] for r in common.read_csv(os.path.join(spectro, "compound-names.csv"))}
    total = 0
    for nucleus, name in (("1h", "RMN1Hspectro.csv"), ("13c", "RMN13Cspectro.csv")):
        out = common.out_dir(out_root, "nmr", nucleus)
        charts = {}
        for r in common.read_csv(os.path.join(spectro, name)):
            charts.setdefault(int(r["picture"]), []).append(r)
        for picture, lines in sorted(charts.items()):
            common.save_gif_with_colours(chart(nucleus, lines, refs, names), "%s/%d.gif" % (out, picture),
                                         [INK, BAR, MEASURED, MARK, WINDOW, HIGHLIGHT])
        total += len(charts)
    print("nmr: %d charts" % total)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else common.DATA_OUT)
