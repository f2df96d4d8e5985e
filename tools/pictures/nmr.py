"""NMR charts: Data/nmr/1h/<picture>.gif and Data/nmr/13c/<picture>.gif, one per entry of
data/spectro/RMN1Hspectro.csv and RMN13Cspectro.csv, named by their `picture` column.

Each chart has a δ axis falling from left to right (15 to 0 ppm for protons, 230 to 0 ppm for
carbon-13), one row per line of the entry: a correlation range as a bar, the measured 5-95 %
range as a bar of its own colour with its median as a notch and its caption (median, count)
beneath, a measured shift as a mark with its value; under the rows, the sources the lines
cite (sources.csv).
"""
import os
import re
import sys
import textwrap

from PIL import Image, ImageDraw

import common

WIDTH = 510  # proton charts are painted 100 twips into the canvas, so at most about 513 wide
LABEL_W = 206
PLOT_X0, PLOT_X1 = LABEL_W + 8, WIDTH - 14
AXIS_H = 34
ROW_H = 20
CAPTION_H = 11
SCALES = {"1h": (15.0, 1.0, 1), "13c": (230.0, 10.0, 20)}  # top, minor step, labelled step
BAR = (0x2B, 0x5C, 0xB8)
MEASURED = (0x1B, 0x7F, 0x4C)
MARK = (0xC0, 0x20, 0x20)
GRID = (0xE4, 0xE4, 0xE4)
INK = (0x20, 0x20, 0x20)


def x_of(delta, top):
    return PLOT_X1 - delta / top * (PLOT_X1 - PLOT_X0)


def source_lines(codes, refs):
    lines = []
    for c in codes:
        kind, ref = refs.get(c, ("journal", c))
        text = c if kind == "journal" else "%s: %s" % (c, ref.split(": ")[0])
        lines += textwrap.wrap(text, 92, subsequent_indent="    ")
    return lines


def chart(nucleus, lines, refs):
    top, minor, labelled = SCALES[nucleus]
    codes = []
    for ln in lines:
        for c in ln["sources"].split(";"):
            c = c.strip()
            if c and c not in codes:
                codes.append(c)
    foot = ["Sources:"] + source_lines(codes, refs)
    # A measured range takes a second text line for its caption.
    tops, y = [], AXIS_H
    for ln in lines:
        tops.append(y)
        y += ROW_H + (CAPTION_H if ln["kind"] == "measured" else 0)
    rows_bottom = y
    H = rows_bottom + 8 + 12 * len(foot) + 6
    # Drawn at its final size with unsmoothed text: flat colours keep the GIF small
    # (over 650 charts are committed), and the page shows it at natural size.
    img = Image.new("RGB", (WIDTH, H), (255, 255, 255))
    d = ImageDraw.Draw(img)
    d.fontmode = "1"
    small = common.font(9)
    label_font = common.font(10, condensed=True)

    # Axis on top: minor ticks, labelled ticks, grid lines down through the rows.
    n = int(round(top / minor))
    for i in range(n + 1):
        v = i * minor
        x = x_of(v, top)
        major = abs(v / labelled - round(v / labelled)) < 1e-9
        d.line((x, AXIS_H - (7 if major else 4), x, AXIS_H), fill=INK, width=1)
        if major:
            d.line((x, AXIS_H, x, rows_bottom), fill=GRID, width=1)
            common.draw_centered(d, x, AXIS_H - 19, "%g" % v, small, INK)
    d.line((PLOT_X0, AXIS_H, PLOT_X1, AXIS_H), fill=INK, width=1)
    d.text((4, AXIS_H - 20), "\u03b4 (ppm)", font=common.font(10, True), fill=INK)

    for i, ln in enumerate(lines):
        y = tops[i]
        mid = y + ROW_H / 2
        text = ln["label"]
        caption = ""
        if ln["kind"] == "measured":
            text, _, caption = text.partition(": ")
        while common.text_size(d, text, label_font)[0] > LABEL_W - 6 and len(text) > 2:
            text = text[:-2] + "\u2026"
        d.text((4, mid - 7), text, font=label_font, fill=INK)
        lo, hi = float(ln["low"]), float(ln["high"])
        if ln["kind"] == "shift" or lo == hi:
            x = x_of(lo, top)
            d.line((x, mid - 7, x, mid + 7), fill=MARK, width=2)
            value = "%g" % lo
            tw, _ = common.text_size(d, value, small)
            tx = x + 4 if x + 4 + tw < PLOT_X1 + 12 else x - 4 - tw
            d.text((tx, mid - 7), value, font=small, fill=MARK)
        else:
            xa, xb = x_of(hi, top), x_of(lo, top)
            colour = MEASURED if ln["kind"] == "measured" else BAR
            d.rectangle((xa, mid - 5, max(xb, xa + 2), mid + 5), fill=colour)
            median = re.search(r"median (-?[0-9.]+)", caption)
            if median:
                xm = x_of(float(median.group(1)), top)
                d.line((xm, mid - 5, xm, mid + 5), fill=(255, 255, 255), width=2)
        if caption:
            d.text((14, y + ROW_H - 3), "%s, 5\u201395 %% %g\u2013%g ppm" % (caption, lo, hi),
                   font=small, fill=MEASURED)

    y = rows_bottom + 8
    for j, text in enumerate(foot):
        d.text((4, y + 12 * j), text, font=common.font(9, j == 0), fill=INK)
    return img


def main(out_root):
    spectro = os.path.join(common.REPO, "data", "spectro")
    refs = {r["code"]: (r["type"], r["reference"]) for r in common.read_csv(os.path.join(spectro, "sources.csv"))}
    total = 0
    for nucleus, name in (("1h", "RMN1Hspectro.csv"), ("13c", "RMN13Cspectro.csv")):
        out = common.out_dir(out_root, "nmr", nucleus)
        charts = {}
        for r in common.read_csv(os.path.join(spectro, name)):
            charts.setdefault(int(r["picture"]), []).append(r)
        for picture, lines in sorted(charts.items()):
            common.save_gif_flat(chart(nucleus, lines, refs), "%s/%d.gif" % (out, picture),
                                 [(255, 255, 255), INK, GRID, BAR, MEASURED, MARK])
        total += len(charts)
    print("nmr: %d charts" % total)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else common.DATA_OUT)
