"""The genetic-code table of the Biochemistry export: Data/img/gene_c.jpg (dark page scheme) and
gene_ng.jpg (light page scheme), drawn from data/tables/Codegenetique.csv.

The 64 codons stand in the usual 4 x 4 grid: first letter by row, second letter by column,
third letter within a cell, each with the amino acid (or Stop) that the table gives for it.
Every amino acid has a colour of its own, so that its codons are found at a glance.
"""
import colorsys
import sys

from PIL import ImageDraw

import common

LETTERS = "UCAG"
SCHEMES = {
    # name: (background, text, grid lines, how much of an amino acid's colour a cell keeps)
    "c": ((0x4F, 0x68, 0x7D), (255, 255, 255), (0xC8, 0xD4, 0xDE), 0.55),
    "ng": ((255, 255, 255), (0, 0, 0), (0x70, 0x70, 0x70), 0.35),
}
STOP = "Stop"
CELL_W, LINE_H, CELL_PAD = 152, 18, 5
LEFT, TOP, RIGHT, BOTTOM = 44, 70, 40, 12


def codon_table():
    """codon -> name, refusing a table that leaves a codon out or gives one twice."""
    table = {}
    for row in common.read_table("Codegenetique"):
        for i in range(1, 7):
            c = row["c%d" % i]
            if not c:
                continue
            if c in table:
                sys.exit("genetic code: codon %s given twice" % c)
            table[c] = row["aa"]
    missing = [a + b + c for a in LETTERS for b in LETTERS for c in LETTERS if a + b + c not in table]
    if missing:
        sys.exit("genetic code: no entry for " + ", ".join(missing))
    return table


def colours(names):
    """A distinct hue for each name, spread by the golden angle in table order."""
    out = {}
    for i, n in enumerate(names):
        r, g, b = colorsys.hsv_to_rgb((i * 0.618034) % 1.0, 0.55, 0.95)
        out[n] = (round(r * 255), round(g * 255), round(b * 255))
    return out


def mix(c1, c2, share):
    return tuple(round(a * share + b * (1 - share)) for a, b in zip(c1, c2))


def picture(scheme, table, hues):
    bg, fg, grid, share = SCHEMES[scheme]
    cell_h = 4 * LINE_H + 2 * CELL_PAD
    W = LEFT + 4 * CELL_W + RIGHT
    H = TOP + 4 * cell_h + BOTTOM
    k = 2
    img, d = common.supersampled((W, H), k, bg)
    title = common.font(15 * k, True)
    head = common.font(15 * k, True)
    small = common.font(11 * k)
    codon_font = common.font(12 * k, True)
    name_font = common.font(12 * k)

    common.draw_centered(d, W * k / 2, 8 * k, "The genetic code (RNA codons)", title, fg)
    common.draw_centered(d, (LEFT + 2 * CELL_W) * k, 30 * k, "Second letter", small, fg)
    for j, letter in enumerate(LETTERS):
        common.draw_centered(d, (LEFT + CELL_W * j + CELL_W / 2) * k, 48 * k, letter, head, fg)
    # Side captions, written upright letter by letter to stay within the margins.
    for caption, x in (("1st", LEFT / 2 - 4), ("3rd", W - RIGHT / 2 + 4)):
        common.draw_centered(d, x * k, (TOP - 22) * k, caption, small, fg)

    for i, first in enumerate(LETTERS):
        y0 = TOP + i * cell_h
        common.draw_centered(d, (LEFT / 2 - 4) * k, (y0 + cell_h / 2 - 9) * k, first, head, fg)
        for j, second in enumerate(LETTERS):
            x0 = LEFT + j * CELL_W
            for m, third in enumerate(LETTERS):
                codon = first + second + third
                name = table[codon]
                ly = y0 + CELL_PAD + m * LINE_H
                fill = mix(hues[name], bg, share) if name != STOP else mix((0xB0, 0xB0, 0xB0), bg, share)
                d.rectangle(((x0 + 3) * k, (ly + 1) * k, (x0 + CELL_W - 3) * k, (ly + LINE_H - 1) * k), fill=fill)
                d.text(((x0 + 8) * k, (ly + 2) * k), codon, font=codon_font, fill=fg)
                d.text(((x0 + 48) * k, (ly + 2) * k), name, font=name_font, fill=fg)
                if j == 3:
                    common.draw_centered(d, (W - RIGHT / 2 + 4) * k, (ly + 3) * k, third, small, fg)
            d.rectangle((x0 * k, y0 * k, (x0 + CELL_W) * k, (y0 + cell_h) * k), outline=grid, width=k)
    return common.down(img, (W, H))


def main(out_root):
    out = common.out_dir(out_root, "img")
    table = codon_table()
    names = [r["aa"] for r in common.read_table("Codegenetique")]
    hues = colours([n for n in names if n != STOP])
    for scheme in SCHEMES:
        common.save_jpeg(picture(scheme, table, hues), "%s/gene_%s.jpg" % (out, scheme))
    print("genetic code: %d pictures" % len(SCHEMES))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else common.DATA_OUT)
