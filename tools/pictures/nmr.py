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
    # Drawn at its final size with unsmoothed text: flat colours keep the GIF small
    # (over 650 charts are committed), and the page shows it at natural size.
    k = 1
    # A measured range takes a second text line for its caption.
    tops, y = [], AXIS_H
    for ln in lines:
        tops.append(y)
        y += ROW_H + (CAPTION_H if ln["kind"] == "measured" else 0)
    rows_bottom = y
    H = rows_bottom + 8 + 12 * len(foot) + 6
    img, d = common.supersampled((WIDTH, H), k, (255, 255, 255))
    d.fontmode = "1"
    small = common.font(9 * k)
    label_font = common.font(10 * k, condensed=True)

    # Axis on top: minor ticks, labelled ticks, grid lines down through the rows.
    n = int(round(top / minor))
    for i in range(n + 1):
        v = i * minor
        x = x_of(v, top)
        major = abs(v / labelled - round(v / labelled)) < 1e-9
        d.line((x * k, (AXIS_H - (7 if major else 4)) * k, x * k, AXIS_H * k), fill=INK, width=k)
        if major:
            d.line((x * k, AXIS_H * k, x * k, rows_bottom * k), fill=GRID, width=k)
            common.draw_centered(d, x * k, (AXIS_H - 19) * k, "%g" % v, small, INK)
    d.line((PLOT_X0 * k, AXIS_H * k, PLOT_X1 * k, AXIS_H * k), fill=INK, width=k)
    d.text((4 * k, (AXIS_H - 20) * k), "\u03b4 (ppm)", font=common.font(10 * k, True), fill=INK)

    for i, ln in enumerate(lines):
        y = tops[i]
        mid = y + ROW_H / 2
        text = ln["label"]
        caption = ""
        if ln["kind"] == "measured":
            text, _, caption = text.partition(": ")
        while common.text_size(d, text, label_font)[0] > (LABEL_W - 6) * k and len(text) > 2:
            text = text[:-2] + "\u2026"
        d.text((4 * k, (mid - 7) * k), text, font=label_font, fill=INK)
        lo, hi = float(ln["low"]), float(ln["high"])
        if ln["kind"] == "shift" or lo == hi:
            x = x_of(lo, top)
            d.line((x * k, (mid - 7) * k, x * k, (mid + 7) * k), fill=MARK, width=2 * k)
            value = "%g" % lo
            tw, _ = common.text_size(d, value, small)
            tx = x + 4 if x + 4 + tw / k < PLOT_X1 + 12 else x - 4 - tw / k
            d.text((tx * k, (mid - 7) * k), value, font=small, fill=MARK)
        else:
            xa, xb = x_of(hi, top), x_of(lo, top)
            colour = MEASURED if ln["kind"] == "measured" else BAR
            d.rectangle((xa * k, (mid - 5) * k, max(xb, xa + 2) * k, (mid + 5) * k), fill=colour)
            median = re.search(r"median (-?[0-9.]+)", caption)
            if median:
                xm = x_of(float(median.group(1)), top)
                d.line((xm * k, (mid - 5) * k, xm * k, (mid + 5) * k), fill=(255, 255, 255), width=2 * k)
        if caption:
            d.text((14 * k, (y + ROW_H - 3) * k), "%s, 5\u201395 %% %g\u2013%g ppm" % (caption, lo, hi),
                   font=small, fill=MEASURED)

    y = rows_bottom + 8
    for j, text in enumerate(foot):
        d.text((4 * k, (y + 12 * j) * k), text, font=common.font(9 * k, j == 0), fill=INK)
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
