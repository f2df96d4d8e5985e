"""Infrared correlation charts: Data/ir/<g>.gif for the charts 1 to 6 that data/spectro/IRgraphe.csv
names, one row per entry of the chart with each absorption band as a bar at its wavenumbers.

The page writes the wavenumber (or wavelength) ticks above the picture, so the picture keeps the
same linear axis: 4000 cm-1 at x = 95, 0 cm-1 at x = 512. Bars take the colour of the legend
("Bond between Carbon (C) or Hydrogen (H) and:"), their height the band's intensity; a band of
variable intensity is hatched and a broad band has soft ends.
"""
import os
import sys

import common

WIDTH = 513
X0, X1 = 95, 512  # where 4000 and 0 cm-1 fall
ROW_H = 26
TOP, BOTTOM = 6, 6
PARTNER = {
    "O": (0xD0, 0x20, 0x20),
    "N": (0x20, 0x40, 0xD8),
    "HC": (0x20, 0x9A, 0x30),
    "PI": (0x90, 0x30, 0xB0),
    "Br": (0x10, 0x20, 0x80),
    "Cl": (0x10, 0x90, 0x90),
    "SF": (0x80, 0x80, 0x10),
    "other": (0x80, 0x80, 0x80),
}
HEIGHT = {"s": 14, "m-s": 12, "m": 10, "w-m": 7, "w": 5, "v": 12}
GRID = (0xDD, 0xDD, 0xDD)
INK = (0x20, 0x20, 0x20)


def x_of(nu):
    return X0 + (4000.0 - nu) / 4000.0 * (X1 - X0)


def wrap(d, text, fnt, width):
    """Up to two lines that fit width; the second is shortened with an ellipsis if need be."""
    lines = common.wrap_words(d, text, fnt, width)
    if len(lines) > 2:
        lines = [lines[0], " ".join(lines[1:])]
    if len(lines) == 2:
        while common.text_size(d, lines[1], fnt)[0] > width and len(lines[1]) > 2:
            lines[1] = lines[1][:-2] + "\u2026"
    return lines


def chart(entries):
    k = 3
    H = TOP + BOTTOM + ROW_H * len(entries)
    img, d = common.supersampled((WIDTH, H), k, (255, 255, 255))
    for nu in range(0, 4001, 500):
        x = x_of(nu)
        d.line((x * k, 0, x * k, H * k), fill=GRID, width=k)
    fnt = common.font(9 * k, condensed=True)
    for i, (motif, bands) in enumerate(entries):
        y = TOP + i * ROW_H
        if i:
            d.line((0, y * k, WIDTH * k, y * k), fill=(0xEE, 0xEE, 0xEE), width=k)
        lines = wrap(d, motif, fnt, (X0 - 6) * k)
        line_h = 10 * k
        ty = (y + ROW_H / 2) * k - line_h * len(lines) / 2
        for j, text in enumerate(lines):
            d.text((3 * k, ty + j * line_h), text, font=fnt, fill=INK)
        mid = y + ROW_H / 2
        for b in bands:
            colour = PARTNER.get(b["partner"], PARTNER["other"])
            h = HEIGHT.get(b["intensity"], 10)
            xa, xb = x_of(float(b["high"])), x_of(float(b["low"]))
            if xb - xa < 2:
                c = (xa + xb) / 2
                xa, xb = c - 1, c + 1
            top, bottom = (mid - h / 2) * k, (mid + h / 2) * k
            if b["width"] == "broad":
                # Soft ends: the outer fifth of the bar, on each side, in a lighter shade.
                light = tuple(round(c + (255 - c) * 0.55) for c in colour)
                d.rectangle((xa * k, top, xb * k, bottom), fill=light)
                e = (xb - xa) * 0.2
                d.rectangle(((xa + e) * k, top, (xb - e) * k, bottom), fill=colour)
            elif b["intensity"] == "v":
                d.rectangle((xa * k, top, xb * k, bottom), outline=colour, width=k)
                step = 4 * k
                x = xa * k - (bottom - top)
                while x < xb * k:
                    p0 = (max(x, xa * k), bottom - (max(x, xa * k) - x))
                    p1x = min(x + (bottom - top), xb * k)
                    d.line((p0, (p1x, bottom - (p1x - x))), fill=colour, width=k)
                    x += step
            else:
                d.rectangle((xa * k, top, xb * k, bottom), fill=colour)
    return common.down(img, (WIDTH, H))


def main(out_root):
    out = common.out_dir(out_root, "ir")
    rows = common.read_csv(os.path.join(common.REPO, "data", "spectro", "IRgraphe.csv"))
    charts = {}
    for r in rows:
        entries = charts.setdefault(int(r["groupe"]), {})
        entries.setdefault(int(r["entry"]), [r["motif"], []])[1].append(r)
    for g, entries in sorted(charts.items()):
        ordered = [tuple(entries[e]) for e in sorted(entries)]
        common.save_gif_with_colours(chart(ordered), "%s/%d.gif" % (out, g),
                                     list(PARTNER.values()) + [GRID, INK])
    print("ir: %d charts" % len(charts))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else common.DATA_OUT)
