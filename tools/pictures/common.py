"""Shared helpers of the picture generators: fonts, CSV reading and deterministic saving.

Every writer here gives the same bytes for the same picture: no time stamps, no metadata,
fixed encoder settings, palettes chosen by a deterministic quantiser.
"""
import csv
import os

from PIL import Image, ImageDraw, ImageFont

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLES = os.path.join(REPO, "data", "tables")
DATA_OUT = os.path.join(REPO, "assets", "program", "Data")

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
_fonts = {}


def font(size, bold=False, condensed=False):
    name = "DejaVuSans"
    if condensed:
        name += "Condensed"
    if bold:
        name += "-Bold"
    key = (name, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(os.path.join(FONT_DIR, name + ".ttf"), size)
    return _fonts[key]


def read_table(name):
    """Rows of data/tables/<name>.csv as dicts, in file order."""
    with open(os.path.join(TABLES, name + ".csv"), newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def out_dir(*parts):
    d = os.path.join(*parts)
    os.makedirs(d, exist_ok=True)
    return d


def text_size(draw, text, fnt):
    left, top, right, bottom = draw.textbbox((0, 0), text, font=fnt)
    return right - left, bottom - top


def wrap_words(draw, text, fnt, width):
    """Lines of text no wider than width, broken at spaces; a word wider than width stands alone."""
    words, lines, line = text.split(" "), [], ""
    for w in words:
        trial = (line + " " + w).strip()
        if text_size(draw, trial, fnt)[0] <= width or not line:
            line = trial
        else:
            lines.append(line)
            line = w
    lines.append(line)
    return lines


def draw_centered(draw, cx, y, text, fnt, fill):
    """Text centred on cx, its top at y (top of the ink box, so sizes line up by eye)."""
    left, top, right, bottom = draw.textbbox((0, 0), text, font=fnt)
    draw.text((cx - (right - left) / 2 - left, y - top), text, font=fnt, fill=fill)


def quantize(img, colors):
    """An 8-bit palette image; median cut without dithering keeps flat areas flat."""
    return img.convert("RGB").quantize(colors=colors, method=Image.Quantize.MEDIANCUT,
                                       dither=Image.Dither.NONE)


def save_jpeg(img, path):
    img.convert("RGB").save(path, "JPEG", quality=88, optimize=True, subsampling=0)


def save_gif(img, path, colors=64):
    quantize(img, colors).save(path, "GIF", optimize=False)


def save_bmp(img, path, colors=64):
    quantize(img, colors).save(path, "BMP")


def supersampled(size, factor, background):
    """A canvas factor times larger, to be brought down with down()."""
    img = Image.new("RGB", (size[0] * factor, size[1] * factor), background)
    return img, ImageDraw.Draw(img)


def down(img, size):
    return img.resize(size, Image.Resampling.LANCZOS)


def save_gif_with_colours(img, path, colours):
    """A GIF whose palette holds the given colours exactly, each with its blends towards white
    (the anti-aliased edges) and a grey ramp (text), so that no colour that carries meaning is
    merged into another however few pixels it has."""
    entries = []
    for c in colours:
        for t in (0.0, 0.25, 0.5, 0.75):
            entries.append(tuple(round(x + (255 - x) * t) for x in c))
    for g in range(0, 256, 8):
        entries.append((g, g, g))
    entries.append((255, 255, 255))
    unique = list(dict.fromkeys(entries))[:256]
    palette = Image.new("P", (1, 1))
    flat = [v for e in unique for v in e]
    palette.putpalette(flat + flat[:3] * (256 - len(unique)))
    img.convert("RGB").quantize(palette=palette, dither=Image.Dither.NONE).save(path, "GIF", optimize=False)
