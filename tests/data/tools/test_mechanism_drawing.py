"""How the mechanism pictures draw a species: a lone atom with its hydrogens, hydrogen alone
(H2) with its bond, a bonded metal without the radical dot RDKit would give it, and atom labels
left readable where curved arrows pass them."""
import math
import os
import sys
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "pictures"))
# Appended, so that "reactions" stays the picture generator and not the data tool of that name.
sys.path.append(os.path.join(REPO, "data", "tools"))
import mechanisms  # noqa: E402
import molecules  # noqa: E402
import reactions  # noqa: E402
from rdkit.Chem import rdDepictor  # noqa: E402


def species(smiles):
    mol, numbers = reactions.drawable(mechanisms.parse_species(smiles))
    rdDepictor.Compute2DCoords(mol)
    return mol, numbers


def side_with_arrows(smiles, arrows):
    """The species, the arrows and the canvas side_canvas lays them out on."""
    side = [species(s) for s in smiles]
    arrows = mechanisms.parse_arrows(arrows)
    return side, arrows, reactions.side_canvas(side, reactions.BOND_PX, arrows)


class DrawingTest(unittest.TestCase):
    def test_lone_atom_shows_its_hydrogens(self):
        for with_h, bare in (("[OH2:1]", "[O:1]"), ("[OH-:1]", "[O-:1]"), ("[OH3+:1]", "[O+:1]"),
                             ("[NH3:1]", "[N:1]")):
            with self.subTest(with_h):
                drawn = reactions.lone_atom_picture(species(with_h)[0].GetAtomWithIdx(0))[0]
                plain = reactions.lone_atom_picture(species(bare)[0].GetAtomWithIdx(0))[0]
                self.assertGreater(drawn.width, plain.width)

    def test_hydrogen_alone_is_drawn_with_arrows(self):
        # RDKit gives H2 no coordinates; the step that breaks it must still draw.
        img = reactions.side_picture([species("[H:1][H:2]"), species("[Cl:3][Pd:4]")], reactions.BOND_PX,
                                     mechanisms.parse_arrows("b1-2>b1-4 b3-4>b2-3"))[0]
        self.assertGreater(img.width, 40)

    def test_radical_dots(self):
        for smiles, number, radicals in (("[Cl:1][Cu:2]", 2, 0), ("[Br:1][Zn+:2]", 2, 0),
                                         ("[CH3:1][CH2:2]", 2, 1), ("[N:1]=[N:2]c1ccccc1", 1, 1)):
            with self.subTest(smiles):
                smiles = smiles.replace("c1ccccc1", "[c:3]1[cH:4][cH:5][cH:6][cH:7][cH:8]1")
                mol, numbers = species(smiles)
                self.assertEqual(mol.GetAtomWithIdx(numbers[number]).GetNumRadicalElectrons(), radicals)

    def test_species_of_labels_only_are_drawn_larger(self):
        # Between two labels little of a bond shows: AlCl4- and CrO3 get longer bonds than a
        # chain, a molecule with carbon in it does not.
        def bond_length(smiles, a, b):
            atoms = reactions.side_canvas([species(smiles)], reactions.BOND_PX)[4]
            return math.dist(atoms[a], atoms[b])

        chain = bond_length("[CH3:1][CH2:2][CH3:3]", 1, 2)
        for smiles, a, b, larger in (("[Cl:1][Al-:2]([Cl:3])([Cl:4])[Cl:5]", 1, 2, True),
                                     ("[O:1]=[Cr:2](=[O:3])=[O:4]", 1, 2, True),
                                     # Its Cl+-Al- bond would show no line between the labels.
                                     ("[CH3:1][Cl+:2][Al-:3]([Cl:4])([Cl:5])[Cl:6]", 3, 4, True),
                                     ("[CH3:1][CH2:2][Al:3]([CH3:4])[CH3:5]", 2, 3, False)):
            with self.subTest(smiles):
                self.assertEqual(bond_length(smiles, a, b) > 1.2 * chain, larger)

    def test_cyclic_transition_state_is_drawn_larger(self):
        # Three arrows round a five-membered ring, each within a bond and a half, are spaced out
        # by a larger drawing; the same species with one long arrow is not.
        cope = "[CH3:1][CH:2]([H:3])[CH2:4][N+:5]([CH3:6])([CH3:7])[O-:8]"
        plain = side_with_arrows([cope], "")[2][4]
        for arrows, larger in (("a8>b3-8 b2-3>b2-4 b4-5>a5", True), ("a8>b1-8", False)):
            with self.subTest(arrows):
                atoms = side_with_arrows([cope], arrows)[2][4]
                self.assertEqual(math.dist(atoms[4], atoms[5]) > 1.15 * math.dist(plain[4], plain[5]), larger)

    def test_arrows_pass_under_atom_labels(self):
        covered = []
        for what, smiles, arrows in (
                ("iodine where the oxidative addition's arrows start",
                 ["[I:7][c:1]1[cH:2][cH:3][cH:4][cH:5][cH:6]1", "[*:21]->[Pd:20]<-[*:22]"], "a20>b1-20 b1-7>b7-20"),
                ("ethoxide's O- where the SN2 arrow leaves", ["[CH3:1][CH2:2][O-:3]", "[CH3:4][I:5]"],
                 "a3>b3-4 b4-5>a5"),
                ("chloride and sulfur of the chlorosulfonium fragmentation",
                 ["[Cl-:4]", "[CH3:1][S+:2]([CH3:3])[O:41][C:42](=[O:43])[C:44](=[O:45])[Cl:47]"],
                 "a4>b2-4 b2-41>b41-42 b42-44>a44 a45>b44-45 b44-47>a47")):
            with self.subTest(what):
                side, arrows, (plain, curves, marks, _, _, _) = side_with_arrows(smiles, arrows)
                drawn = reactions.side_picture(side, reactions.BOND_PX, arrows)[0]
                ink = [(x, y) for x0, y0, x1, y1 in marks for x in range(int(x0), int(x1) + 1)
                       for y in range(int(y0), int(y1) + 1)
                       if 0 <= x < plain.width and 0 <= y < plain.height and min(plain.getpixel((x, y))) < 200]
                over = reactions.draw_arrows(plain, curves)
                covered.append(any(over.getpixel(p) != plain.getpixel(p) for p in ink))
                # The picture shows every pixel of the labels as drawn without arrows...
                self.assertEqual([drawn.getpixel(p) for p in ink], [plain.getpixel(p) for p in ink])
        # ...in a case at least where an arrow drawn over everything does cover a label (most
        # arrows now start and end clear of the labels).
        self.assertTrue(any(covered))

    def test_arrows_keep_clear_of_rings_and_of_each_other(self):
        # (what, species, arrows): each arrow should cross no bond but those of its own ends,
        # and no arrow should run along one placed before it.
        for what, smiles, arrows in (
                ("water adding to the nitrilium ion from beside the ring",
                 ["[H:20][OH:1]", "[N+:2]1#[C:3][CH2:9][CH2:7][CH2:6][CH2:5][CH2:4]1"], "a1>b1-3 b2-3>a2"),
                ("oxidative addition of an acyl chloride to Pd: two arrows between the same pair",
                 ["[O:1]=[C:2]([Cl:3])[c:4]1[cH:5][cH:6][cH:7][cH:8][cH:9]1", "[Pd:20]"], "a20>b2-20 b2-3>b3-20"),
                ("hydrogenolysis of Pd-Cl: two arrows across to H2",
                 ["[O:1]=[C:2]([Pd:20][Cl:3])[c:4]1[cH:5][cH:6][cH:7][cH:8][cH:9]1", "[H:30][H:31]"],
                 "b30-31>b20-30 b3-20>b3-31"),
                ("copper to the aryl radical's carbon on the far side of the ring",
                 ["[c:1]1[cH:2][cH:3][cH:4][cH:5][cH:6]1", "[Cu:21]"], "a1~>b1-21 a21~>b1-21")):
            with self.subTest(what):
                side, arrows, (_, curves, _, _, atoms, _) = side_with_arrows(smiles, arrows)
                bonds = [(number[b.GetBeginAtomIdx()], number[b.GetEndAtomIdx()]) for mol, numbers in side
                         for number in [{i: n for n, i in numbers.items()}] for b in mol.GetBonds()]
                placed = []
                for arrow, (points, _) in zip(arrows, curves):
                    ends = set(arrow.source[1]) | set(arrow.target[1])
                    crossed = [(a, b) for a, b in bonds if not {a, b} & ends and any(
                        reactions.segments_cross(atoms[a], atoms[b], u, v) for u, v in zip(points, points[1:]))]
                    self.assertEqual(crossed, [])
                    along = [q for q in points if any(math.dist(q, e) < 0.25 * reactions.BOND_PX for e in placed)]
                    self.assertLess(len(along), len(points) / 3)
                    placed += points


def head_reach(half):
    """How far a drawn head reaches to each side of a straight shaft along y = 20, in pixels
    (above, below), and its length along the shaft."""
    from PIL import Image
    img = Image.new("RGB", (80, 40), (255, 255, 255))
    drawn = reactions.draw_arrows(img, [([(10 + 2 * i, 20) for i in range(25)], half)])
    ink = [(x, y) for x in range(80) for y in range(40) if drawn.getpixel((x, y))[1] < 160]
    head = [(x, y) for x, y in ink if x > 40]
    return (max(0, 20 - min(y for _, y in head)), max(0, max(y for _, y in head) - 20),
            max(x for x, _ in ink) - min(x for x, y in head if abs(y - 20) >= 2))


class AllMechanismsTest(unittest.TestCase):
    """The drawing rules a reader needs at 1:1, measured on every step of every mechanism as the
    generator draws it."""

    @classmethod
    def setUpClass(cls):
        import common
        equations = {r["orga"]: r["smiles"] for r in common.read_csv(os.path.join(REPO, "data", "reactions-smiles.csv"))}
        cls.sides = []  # (reaction, step number, "reactants"/"products", species, what the side shows)
        for name, rows in mechanisms.read().items():
            record = []
            reactions.mechanism_picture(rows, equations[name], record)
            for (_, _, row), (left, right) in zip(rows, zip(record[0::2], record[1::2])):
                step = mechanisms.parse_step(row["smiles"])
                cls.sides += [(name, row["step"], "reactants", step.reactants, left),
                              (name, row["step"], "products", step.products, right)]

    def each(self):
        for name, step, side, species, seen in self.sides:
            with self.subTest(reaction=name, step=step, side=side):
                yield species, seen

    def test_arrows_show_a_shaft_and_a_head(self):
        # What a label or a plus sign leaves of each curved arrow is long enough to read.
        for _, seen in self.each():
            covers = list(seen["boxes"].values()) + seen["pluses"]
            for arrow, (points, _) in seen["arrows"]:
                self.assertGreaterEqual(reactions.visible_length(points, covers), reactions.MIN_ARROW_PX, arrow)

    def test_arrows_do_not_run_on_each_other(self):
        # Two arrows drawn one on the other read as one short hook: each arrow shows its least
        # length apart from the step's other arrows as well as from the labels.
        for _, seen in self.each():
            covers = list(seen["boxes"].values()) + seen["pluses"]
            curves = [points for _, (points, _) in seen["arrows"]]
            for i, (arrow, (points, _)) in enumerate(seen["arrows"]):
                others = curves[:i] + curves[i + 1:]
                self.assertGreaterEqual(reactions.visible_length(points, covers, others), reactions.MIN_ARROW_PX, arrow)

    def test_no_shaft_passes_under_another_atoms_label(self):
        for _, seen in self.each():
            for arrow, (points, _) in seen["arrows"]:
                ends = set(arrow.source[1]) | set(arrow.target[1])
                under = [n for n, box in seen["boxes"].items()
                         if n >= 0 and n not in ends and any(reactions.in_box(q, box) for q in points)]
                self.assertEqual(under, [], arrow)

    def test_heads_are_large_and_fishhooks_have_one_barb(self):
        for half in (False, True):
            with self.subTest(half=half):
                above, below, length = head_reach(half)
                self.assertGreaterEqual(length, 6)
                self.assertGreaterEqual(max(above, below), 3)
                if half:
                    self.assertLessEqual(min(above, below), 1)
                else:
                    self.assertGreaterEqual(min(above, below), 3)

    def test_no_head_or_start_in_another_atoms_label(self):
        for _, seen in self.each():
            for arrow, (points, half) in seen["arrows"]:
                kind, ns = arrow.target
                own = {ns[0]} if kind == "a" else set(ns)
                head = reactions.head_points(points, half)
                for n, box in seen["boxes"].items():
                    if n not in own and n >= 0 and not (kind == "b" and n in ns):
                        self.assertFalse(any(reactions.in_box(q, box) for q in head), (arrow, "head in", n))
                    if n not in arrow.source[1]:
                        self.assertFalse(reactions.in_box(points[0], box), (arrow, "start in", n))

    def test_no_arrow_passes_under_a_plus(self):
        for _, seen in self.each():
            for arrow, (points, _) in seen["arrows"]:
                self.assertFalse(any(reactions.in_box(q, box, 1) for q in points for box in seen["pluses"]), arrow)

    def test_every_bond_shows_a_line_between_its_labels(self):
        for _, seen in self.each():
            for bonds in seen["lines"]:
                for a, b, line in bonds:
                    self.assertGreaterEqual(line, molecules.MIN_BOND_LINE, (a, b))

    def test_every_radical_shows_a_dot(self):
        for species_, seen in self.each():
            expected = 0
            for m in species_:
                m = reactions.drawable(m)[0]
                expected += sum(a.GetNumRadicalElectrons() for a in m.GetAtoms())
            self.assertEqual(len(seen["radicals"]), expected)
            self.assertTrue(all(r >= 2 for _, _, r in seen["radicals"]))

    def test_one_carbon_groups_on_a_labelled_atom_are_written_out(self):
        for species_, seen in self.each():
            for m in species_:
                for a in m.GetAtoms():
                    if a.GetSymbol() == "C" and a.GetDegree() == 1 and a.GetNeighbors()[0].GetSymbol() != "C":
                        self.assertIn(a.GetAtomMapNum(), seen["boxes"], "C:%d" % a.GetAtomMapNum())


class ReagentsAndColoursTest(unittest.TestCase):
    def test_reagents_are_not_bracketed(self):
        # Piperidine catalyses the Knoevenagel condensation: neither it nor its piperidinium ion
        # is an intermediate, though later steps take them.
        rows = mechanisms.read()["Knoevenagel condensation"]
        steps = [mechanisms.parse_step(r["smiles"]) for _, _, r in rows]
        import common
        equation = next(r["smiles"] for r in common.read_csv(os.path.join(REPO, "data", "reactions-smiles.csv"))
                        if r["orga"] == "Knoevenagel condensation")
        bracketed = {mechanisms.plain(steps[i].products[j])
                     for i, js in enumerate(reactions.intermediates(steps, equation)) for j in js}
        for reagent in ("C1CCNCC1", "C1CC[NH2+]CC1"):
            with self.subTest(reagent):
                self.assertNotIn(mechanisms.plain_smiles(reagent), bracketed)
        self.assertTrue(bracketed)

    def test_sulfur_and_iodine_read_dark_on_white(self):
        for smiles in ("C[S](C)=O", "CCI"):
            with self.subTest(smiles):
                img = molecules.molecule_picture(smiles, reactions.BOND_PX, 300)
                coloured = [p for p in img.getdata() if max(p) - min(p) > 60]
                self.assertTrue(coloured)
                # The darkest coloured pixel of the label, by luminance.
                self.assertLess(min(0.3 * r + 0.59 * g + 0.11 * b for r, g, b in coloured), 110)

    def test_bonded_metal_in_an_equation_has_no_radical_dot(self):
        from rdkit import Chem
        drawn = molecules.molecule_picture("CCC(=O)O[Ag]", reactions.BOND_PX, 300)
        mol = Chem.MolFromSmiles("CCC(=O)O[Ag]")
        self.assertEqual(mol.GetAtomWithIdx(5).GetNumRadicalElectrons(), 1)  # what RDKit would draw
        mol.GetAtomWithIdx(5).SetNumRadicalElectrons(0)
        rdDepictor.Compute2DCoords(mol)
        plain = molecules.draw_molecule(mol, -1, -1, reactions.BOND_PX)
        self.assertEqual(drawn.tobytes(), plain.tobytes())


if __name__ == "__main__":
    unittest.main()
