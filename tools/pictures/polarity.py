"""The polarity chart of the solvents' miscibility export: Data/img/polarite_c.jpg (dark page
scheme) and polarite_ng.jpg (light page scheme), drawn from data/tables/Miscibilite.csv.

One bar per solvent with a polarity index, longest (most polar) at the top, on a scale from 0
to the largest index. The page shows the picture at 313 x 441; it is drawn at twice that size
so that it stays sharp when shown smaller.
"""
import sys

import common

SIZE = (626, 882)
SCHEMES = {
    # name: (background, text, axis, bar at the low end, bar at the high end)
    "c": ((0x4F, 0x68, 0x7D), (255, 255, 255), (0xC8, 0xD4, 0xDE), (0xF2, 0xC1, 0x4E), (0x7F, 0xC8, 0xF8)),
    "ng": ((255, 255, 255), (0, 0, 0), (0x60, 0x60, 0x60), (0xE8, 0xA8, 0x20), (0x1F, 0x6F, 0xB8)),
}
LEFT, RIGHT, TOP, BOTTOM = 236, 46, 64, 52


def solvents():
    rows = []
    for r in common.read_table("Miscibilite"):
        try:
            rows.append((r["solvant"], float(r["polarite"])))
        except ValueError:
            continue  # no polarity index for this solvent
    # Most polar first; equal indices keep the table's order.
    return sorted(rows, key=lambda nv: -nv[1])


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def picture(scheme, rows):
    bg, fg, axis, low, high = SCHEMES[scheme]
    W, H = SIZE
    k = 2
    img, d = common.supersampled(SIZE, k, bg)
    top = max(v for _, v in rows)
    scale_max = float(int(top) + (1 if top > int(top) else 0))
    plot_w = W - LEFT - RIGHT
    row_h = (H - TOP - BOTTOM) / len(rows)
    common.draw_centered(d, W * k / 2, 14 * k, "Solvent polarity index", common.font(22 * k, True), fg)
    name_font = common.font(max(10, min(16, int(row_h * 0.8))) * k)
    value_font = common.font(max(9, min(14, int(row_h * 0.7))) * k)
    for i, (name, value) in enumerate(rows):
        y = TOP + i * row_h
        tw, th = common.text_size(d, name, name_font)
        d.text(((LEFT - 10) * k - tw, (y + row_h / 2) * k - th / 2 - 3 * k), name, font=name_font, fill=fg)
        bar = plot_w * value / scale_max
        colour = mix(low, high, value / scale_max)
        if bar > 0:
            d.rectangle((LEFT * k, (y + row_h * 0.15) * k, (LEFT + bar) * k, (y + row_h * 0.85) * k), fill=colour)
        label = ("%.1f" % value)
        d.text(((LEFT + bar + 5) * k, (y + row_h / 2) * k - th / 2 - 3 * k), label, font=value_font, fill=fg)
    # Scale under the bars.
    base = H - BOTTOM + 4
    d.line((LEFT * k, base * k, (LEFT + plot_w) * k, base * k), fill=axis, width=2 * k)
    tick_font = common.font(14 * k)
    for t in range(0, int(scale_max) + 1):
        x = LEFT + plot_w * t / scale_max
        d.line((x * k, base * k, x * k, (base + 6) * k), fill=axis, width=2 * k)
        common.draw_centered(d, x * k, (base + 10) * k, str(t), tick_font, fg)
    d.line((LEFT * k, TOP * k, LEFT * k, base * k), fill=axis, width=2 * k)
    return common.down(img, SIZE)


def main(out_root):
    out = common.out_dir(out_root, "img")
    rows = solvents()
    if not rows:
        sys.exit("polarity: no solvent has a polarity index")
    for scheme in SCHEMES:
        common.save_jpeg(picture(scheme, rows), "%s/polarite_%s.jpg" % (out, scheme))
    print("polarity: %d pictures (%d solvents)" % (len(SCHEMES), len(rows)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else common.DATA_OUT)
