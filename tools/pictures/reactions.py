"""Reaction schemes: Data/orga/<n>.gif (overall equation) and <n>m.gif (mechanism) for row n of
the reactions list, numbered from 1 in the order of data/tables/Reaction.csv.

The overall equation is drawn from the reaction SMILES of data/reactions-smiles.csv: each
molecule by RDKit at one fixed bond length, laid out as "A + B -> C + D" and wrapped onto further
lines where the reactions page would cut it off. No mechanism is drawn from data we do not hold:
every <n>m.gif says plainly that the mechanism is not available.
"""
import os
import sys

from PIL import Image, ImageDraw

import common
from molecules import molecule_picture

MAX_WIDTH = 510  # the reactions canvas shows about 513 pixels from the picture's left edge
MARGIN = 8
GAP = 10
ROW_GAP = 14
BOND_PX = 24
ARROW_W = 56
INK = (0, 0, 0)

def sign_picture(text):
    f = common.font(18, True)
    img = Image.new("RGB", (16, 22), (255, 255, 255))
    common.draw_centered(ImageDraw.Draw(img), 8, 5, text, f, INK)
    return img


def arrow_picture():
    k = 4
    img, d = common.supersampled((ARROW_W, 16), k, (255, 255, 255))
    y = 8 * k
    d.line([(4 * k, y), ((ARROW_W - 6) * k, y)], fill=INK, width=round(1.6 * k))
    d.polygon([((ARROW_W - 2) * k, y), ((ARROW_W - 12) * k, y - 5 * k), ((ARROW_W - 12) * k, y + 5 * k)], fill=INK)
    return common.down(img, (ARROW_W, 16))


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


def main(out_root):
    out = common.out_dir(out_root, "orga")
    names = [r["orga"] for r in common.read_table("Reaction")]
    smiles = common.read_csv(os.path.join(common.REPO, "data", "reactions-smiles.csv"))
    if [r["orga"] for r in smiles] != names:
        sys.exit("reactions: data/reactions-smiles.csv does not follow the rows of Reaction.csv")
    none = no_mechanism_picture()
    for n, row in enumerate(smiles, start=1):
        common.save_gif(equation_picture(row["smiles"]), "%s/%d.gif" % (out, n), colors=32)
        common.save_gif(none, "%s/%dm.gif" % (out, n), colors=8)
    print("reactions: %d equations, %d mechanism pictures" % (len(smiles), len(smiles)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else common.DATA_OUT)
