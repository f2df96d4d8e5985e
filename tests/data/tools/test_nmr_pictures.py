"""The NMR charts as drawn from the shipped tables: every axis number says the value at its tick,
a measured range's caption keeps its numbers with their units, the pale lines from the full-scale
strip leave its numbers clear, and an example compound is drawn only at a size that can be read."""
import math
import os
import re
import sys
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "pictures"))
import common  # noqa: E402
import nmr  # noqa: E402
from molecules import draw_molecule_with_atoms  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402
from rdkit import Chem  # noqa: E402

SPECTRO = os.path.join(REPO, "data", "spectro")
NUCLEI = (("1h", "RMN1Hspectro.csv"), ("13c", "RMN13Cspectro.csv"))
SOURCE = "nmrshiftdb2;Magn. Reson. Chem. 2015, 53, 582"


def charts():
    """(nucleus, picture, lines) of every chart of both tables."""
    out = []
    for nucleus, name in NUCLEI:
        by_picture = {}
        for r in common.read_csv(os.path.join(SPECTRO, name)):
            by_picture.setdefault(int(r["picture"]), []).append(r)
        out += [(nucleus, p, lines) for p, lines in sorted(by_picture.items())]
    return out


def line(kind, label, low, high, sources="PLKV"):
    return {"kind": kind, "label": label, "low": low, "high": high, "sources": sources}


def probe():
    return ImageDraw.Draw(Image.new("RGB", (1, 1)))


class AxisTest(unittest.TestCase):
    def test_every_tick_prints_its_value(self):
        for nucleus, picture, lines in charts():
            with self.subTest(chart="%s/%d" % (nucleus, picture)):
                a, b, step = nmr.zoom(lines, nucleus)
                ticks = nmr.axis_ticks(a, b, step)
                labelled = [(v, t) for v, t in ticks if t is not None]
                self.assertGreaterEqual(len(labelled), 3)
                for v, text in labelled:
                    self.assertTrue(a - 1e-9 <= v <= b + 1e-9)
                    self.assertAlmostEqual(float(text), v, places=9, msg=text)
                # The numbers of one axis are written alike (no "125" beside "127.5").
                self.assertEqual(len({len(t.partition(".")[2]) for _, t in labelled}), 1)

    def test_the_strip_prints_its_values(self):
        for nucleus, _ in NUCLEI:
            for v, text in nmr.strip_labels(nucleus):
                self.assertAlmostEqual(float(text), v, places=9)


class CaptionTest(unittest.TestCase):
    # No caption line may start with a unit left behind by its number.
    UNIT_ALONE = re.compile(r"^(ppm|%)(\W|$)")

    def captions(self, lines):
        return [r.caption for r in nmr.rows_of(probe(), lines, {}) if r.line["kind"] == "measured"]

    def test_units_stay_with_their_numbers(self):
        long = "NMRShiftDB2 5\u201395 %: median 3.90, 241 shifts, 207 compounds, solvents pooled (92 % unreported)"
        cases = [("a caption that wraps", [line("measured", long, "1.85", "6.60", SOURCE)])]
        cases += [("%s/%d" % (n, p), [ln for ln in lines if ln["kind"] == "measured"])
                  for n, p, lines in charts()]
        for name, lines in cases:
            with self.subTest(name):
                for caption in self.captions(lines):
                    for text in caption:
                        self.assertIsNone(self.UNIT_ALONE.match(text), caption)
                        self.assertLessEqual(common.text_size(probe(), text, nmr.small_font())[0],
                                             nmr.WIDTH - 20, caption)
                    if caption and "5\u201395" in " ".join(caption):
                        # The range and its unit go on one line.
                        self.assertRegex(caption[-1], "5\u201395\u00a0%\u00a0[0-9.]+\u2013[0-9.]+\u00a0ppm$")

    def test_a_wrapped_caption(self):
        long = "NMRShiftDB2 5\u201395 %: median 3.90, 241 shifts, 207 compounds, solvents pooled (92 % unreported)"
        caption, = self.captions([line("measured", long, "1.85", "6.60", SOURCE)])
        self.assertEqual(caption[-1], "5\u201395\u00a0%\u00a01.85\u20136.60\u00a0ppm")
        self.assertIn("92\u00a0%", " ".join(caption))


class StripTest(unittest.TestCase):
    def test_connectors_leave_the_numbers_clear(self):
        # The window slides along the whole scale, so each connector crosses each number's column.
        for nucleus, top in (("1h", 15.0), ("13c", 230.0)):
            for k in range(15):
                lo = top * k / 15
                hi = lo + top / 30
                with self.subTest(nucleus=nucleus, low=lo):
                    img = nmr.chart(nucleus, [line("range", "a range", "%.2f" % lo, "%.2f" % hi)], {}, {})
                    d = probe()
                    for v, text in nmr.strip_labels(nucleus):
                        x = nmr.PLOT_X1 - v / top * (nmr.PLOT_X1 - nmr.PLOT_X0)
                        x0, y0, x1, y1 = nmr.strip_label_box(d, x, text)
                        box = img.crop((x0, y0, x1, y1))
                        colours = {c for _, c in box.getcolors(box.width * box.height)}
                        self.assertFalse(nmr.WINDOW in colours, "a connector crosses " + text)
                        self.assertTrue(any(max(c) < 200 for c in colours), "no ink for " + text)


class ExampleTest(unittest.TestCase):
    GLYCOSIDE = "CCC(OC1OC(CO)C(O)C(O)C1O)c1cc2n(c(=O)c1C)Cc1c-2nc2ccccc2[cH:1]1"

    def shortest_bond(self, mol, atom, size):
        _, atoms = draw_molecule_with_atoms(mol, size[0], size[1], nmr.BOND_PX,
                                            (atom, tuple(c / 255 for c in nmr.HIGHLIGHT)))
        return min(math.dist(atoms[b.GetBeginAtomIdx()], atoms[b.GetEndAtomIdx()]) for b in mol.GetBonds())

    def test_examples_are_drawn_readable_or_not_at_all(self):
        cases = [("34-atom glycoside", self.GLYCOSIDE + " (20175734)", False),
                 ("ethyl methyl quinoline", "CCOc1ccc2nc(C)c[cH:1]c2c1 (20182502)", True),
                 ("acetone", "CC(=O)[CH3:1] (CDCl3, 10020694)", True),
                 ("a long chain, turned to lie along the box", "O=C=NCCCCC[CH2:1]N=C=O (1)", True)]
        for nucleus, name in NUCLEI:
            for r in common.read_csv(os.path.join(SPECTRO, name)):
                if r["kind"] == "shift" and nmr.from_database(r):
                    cases.append(("%s/%s %s" % (nucleus, r["picture"], r["label"]), r["label"], None))
        for name, label, drawn in cases:
            with self.subTest(name):
                mol, atom, _, _ = nmr.example(label)
                layout = nmr.example_layout(mol, atom)
                if drawn is not None:
                    self.assertEqual(layout is not None, drawn)
                if layout is None:
                    continue
                laid, w, h = layout
                self.assertLessEqual(w, nmr.STRUCTURE[0])
                self.assertLessEqual(h, nmr.STRUCTURE[1])
                self.assertEqual(Chem.MolToSmiles(laid), Chem.MolToSmiles(mol))
                self.assertGreaterEqual(self.shortest_bond(laid, atom, (w, h)), nmr.MIN_BOND_PX - 0.5)

    def test_an_example_not_drawn_keeps_its_row(self):
        lines = [line("range", "Ar–H", "7.0", "9.0"),
                 line("shift", self.GLYCOSIDE + " (20175734)", "8.61", "8.61", SOURCE)]
        rows = nmr.rows_of(probe(), lines, {})
        self.assertIsNone(rows[1].picture)
        self.assertIn("34 atoms", rows[1].text[0])
        self.assertIn("20175734", rows[1].note)
        img = nmr.chart("1h", lines, {}, {})
        self.assertEqual(img.width, nmr.WIDTH)


if __name__ == "__main__":
    unittest.main()
