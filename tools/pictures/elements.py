"""Element cards: Data/elements/<Z>.jpg (sheet, 161 x 161) and <Z>b.jpg (large window, 297 x 281).

Drawn from data/tables/Elements.csv: symbol, name, atomic number, atomic mass, electron
configuration, family (colour and name) and the state at room conditions, shown by a small
drawing (scattered particles for a gas, a drop for a liquid, a packed block for a solid).
Elements 106 to 118 share one generic card, 106, because the program shows it for all of them.
"""
import re
import sys

from PIL import Image, ImageDraw

import common

SMALL = (161, 161)
LARGE = (297, 281)
SS = 3  # supersampling factor

FAMILY_COLOURS = {
    "Alkali metal": (0xE8, 0x8A, 0x3A),
    "Alkaline earth metal": (0xE0, 0xB8, 0x3A),
    "Transition metal": (0xD0, 0x5E, 0x62),
    "Lanthanide": (0xB8, 0x72, 0xC8),
    "Actinide": (0x8E, 0x66, 0xC8),
    "Other metal": (0x6E, 0x98, 0xC0),
    "Metalloid": (0x3E, 0xA5, 0x8C),
    "Non-metal": (0x5E, 0xA8, 0x46),
    "Halogen": (0x2E, 0x9C, 0xC4),
    "Noble gas": (0x4A, 0x72, 0xD0),
}
GENERIC_COLOUR = (0x8A, 0x94, 0x9E)
INK = (0x1C, 0x26, 0x32)
GENERIC_FIRST, GENERIC_LAST = 106, 118


def tint(colour, share):
    """The colour mixed with white; share is how much of the colour stays."""
    return tuple(round(255 - (255 - c) * share) for c in colour)


def band_text_colour(colour):
    r, g, b = colour
    return INK if 0.299 * r + 0.587 * g + 0.114 * b > 170 else (255, 255, 255)


def state_drawing(draw, box, state, fg):
    """A drawing true to the state inside box (x0, y0, x1, y1); nothing for an unknown state."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    if state == "Gas":
        # A few particles far apart.
        r = w * 0.1
        for fx, fy in ((0.2, 0.22), (0.74, 0.16), (0.5, 0.55), (0.14, 0.84), (0.84, 0.8)):
            cx, cy = x0 + fx * w, y0 + fy * h
            draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=fg)
    elif state == "Liquid":
        # A drop.
        cx = x0 + w / 2
        r = w * 0.3
        cy = y1 - r - h * 0.06
        draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=fg)
        draw.polygon([(cx - r * 0.92, cy - r * 0.38), (cx, y0 + h * 0.04), (cx + r * 0.92, cy - r * 0.38)], fill=fg)
    elif state == "Solid":
        # Particles packed in rows.
        n = 3
        r = w / (2 * n) * 0.86
        for i in range(n):
            for j in range(n):
                cx = x0 + w * (2 * i + 1) / (2 * n)
                cy = y0 + h * (2 * j + 1) / (2 * n)
                draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=fg)


CONFIG_TOKEN = re.compile(r"(\d+[spdfg])(\d+)")


def config_runs(text):
    """The electron configuration split into (text, superscript?) runs: 3d6 -> 3d, 6 raised."""
    runs, pos = [], 0
    for m in CONFIG_TOKEN.finditer(text):
        if m.start() > pos:
            runs.append((text[pos:m.start()], False))
        runs.append((m.group(1), False))
        runs.append((m.group(2), True))
        pos = m.end()
    if pos < len(text):
        runs.append((text[pos:], False))
    return runs


def draw_config(draw, cx, y, text, size, fill, max_width):
    while True:
        base, sup = common.font(size), common.font(max(6, round(size * 0.68)))
        runs = config_runs(text)
        width = sum(draw.textlength(t, font=sup if s else base) for t, s in runs)
        if width <= max_width or size <= 8:
            break
        size -= 1
    x = cx - width / 2
    for t, s in runs:
        f = sup if s else base
        draw.text((x, y - (size * 0.35 if s else 0)), t, font=f, fill=fill)
        x += draw.textlength(t, font=f)


def fit_font(draw, text, size, max_width, bold=True):
    while size > 6 and common.text_size(draw, text, common.font(size, bold))[0] > max_width:
        size -= 1
    return common.font(size, bold)


def card(size, element, large):
    """One card at its final size; element None gives the generic card of 106 to 118."""
    W, H = size
    k = SS
    colour = FAMILY_COLOURS.get(element["famille"], GENERIC_COLOUR) if element else GENERIC_COLOUR
    img, d = common.supersampled(size, k, tint(colour, 0.22))
    border = (4 if large else 3) * k
    d.rectangle((0, 0, W * k - 1, H * k - 1), outline=colour, width=border)
    band_h = (54 if large else 30) * k
    band_top = H * k - band_h
    d.rectangle((0, band_top, W * k - 1, H * k - 1), fill=colour)
    band_fg = band_text_colour(colour)
    pad = (12 if large else 8) * k

    if element is None:
        d.rectangle((0, 0, W * k - 1, H * k - 1), outline=colour, width=border)
        common.draw_centered(d, W * k / 2, (58 if large else 34) * k,
                             "%d\u2013%d" % (GENERIC_FIRST, GENERIC_LAST),
                             common.font((46 if large else 28) * k, True), INK)
        common.draw_centered(d, W * k / 2, (136 if large else 82) * k, "Superheavy elements",
                             common.font((20 if large else 12) * k, True), INK)
        common.draw_centered(d, W * k / 2, (170 if large else 101) * k, "Synthetic elements",
                             common.font((15 if large else 10) * k), INK)
        d.text((pad, band_top + (17 if large else 8) * k), "Transactinides",
               font=common.font((16 if large else 11) * k, True), fill=band_fg)
        return common.down(img, size)

    # Atomic number top left, atomic mass top right.
    d.text((pad, pad - k), element["nbato"], font=common.font((30 if large else 18) * k, True), fill=INK)
    mass_font = common.font((17 if large else 11) * k)
    mw, _ = common.text_size(d, element["masseato"], mass_font)
    d.text((W * k - pad - mw, pad + (6 if large else 3) * k), element["masseato"], font=mass_font, fill=(0x7A, 0x10, 0x10))

    # Symbol and name.
    common.draw_centered(d, W * k / 2, (52 if large else 36) * k, element["symb"],
                         common.font((92 if large else 50) * k, True), INK)
    name_font = fit_font(d, element["atome"], (24 if large else 14) * k, W * k - 2 * pad)
    common.draw_centered(d, W * k / 2, (160 if large else 102) * k, element["atome"], name_font, INK)
    if large and element["elecconf"] not in ("", "-"):
        draw_config(d, W * k / 2, 196 * k, element["elecconf"], 16 * k, (0x14, 0x5A, 0x2A), W * k - 2 * pad)

    # Family (and, on the large card, the state) in the band; the state drawing at its right.
    icon = (40 if large else 22) * k
    text_w = W * k - 3 * pad - icon
    fam_font = fit_font(d, element["famille"], (16 if large else 11) * k, text_w)
    if large:
        d.text((pad, band_top + 8 * k), element["famille"], font=fam_font, fill=band_fg)
        if element["etat"] not in ("", "-"):
            d.text((pad, band_top + 30 * k), element["etat"], font=common.font(14 * k), fill=band_fg)
    else:
        d.text((pad, band_top + 9 * k), element["famille"], font=fam_font, fill=band_fg)
    ix = W * k - pad - icon
    iy = band_top + (band_h - icon) / 2
    state_drawing(d, (ix, iy, ix + icon, iy + icon), element["etat"], band_fg)
    return common.down(img, size)


def main(out_root):
    out = common.out_dir(out_root, "elements")
    elements = common.read_table("Elements")
    written = 0
    for e in elements:
        z = int(e["nbato"])
        if z > GENERIC_FIRST:
            continue
        source = None if z == GENERIC_FIRST else e
        common.save_jpeg(card(SMALL, source, False), "%s/%d.jpg" % (out, z))
        common.save_jpeg(card(LARGE, source, True), "%s/%db.jpg" % (out, z))
        written += 2
    print("elements: %d pictures" % written)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else common.DATA_OUT)
