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
        img, _ = reactions.side_picture([species("[H:1][H:2]"), species("[Cl:3][Pd:4]")], reactions.BOND_PX,
                                        mechanisms.parse_arrows("b1-2>b1-4 b3-4>b2-3"))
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
                                     ("[CH3:1][Cl+:2][Al-:3]([Cl:4])([Cl:5])[Cl:6]", 3, 4, False)):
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
        for what, smiles, arrows in (
                ("iodine where the oxidative addition's arrows start",
                 ["[I:7][c:1]1[cH:2][cH:3][cH:4][cH:5][cH:6]1", "[*:21]->[Pd:20]<-[*:22]"], "a20>b1-20 b1-7>b7-20"),
                ("ethoxide's O- where the SN2 arrow leaves", ["[CH3:1][CH2:2][O-:3]", "[CH3:4][I:5]"],
                 "a3>b3-4 b4-5>a5"),
                ("chloride and sulfur of the chlorosulfonium fragmentation",
                 ["[Cl-:4]", "[CH3:1][S+:2]([CH3:3])[O:41][C:42](=[O:43])[C:44](=[O:45])[Cl:47]"],
                 "a4>b2-4 b2-41>b41-42 b42-44>a44 a45>b44-45 b44-47>a47")):
            with self.subTest(what):
                side, arrows, (plain, curves, spots, _, _) = side_with_arrows(smiles, arrows)
                drawn, _ = reactions.side_picture(side, reactions.BOND_PX, arrows)
                left, up, right, down = reactions.LABEL_REACH
                ink = [(x, y) for sx, sy in spots for x in range(int(sx) - left, int(sx) + right)
                       for y in range(int(sy) - up, int(sy) + down)
                       if 0 <= x < plain.width and 0 <= y < plain.height and min(plain.getpixel((x, y))) < 200]
                over = reactions.draw_arrows(plain, curves)
                # The case is one where an arrow drawn over everything does cover a label...
                self.assertTrue(any(over.getpixel(p) != plain.getpixel(p) for p in ink))
                # ...and the picture shows every pixel of the labels as drawn without arrows.
                self.assertEqual([drawn.getpixel(p) for p in ink], [plain.getpixel(p) for p in ink])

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
                side, arrows, (_, curves, _, _, atoms) = side_with_arrows(smiles, arrows)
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


if __name__ == "__main__":
    unittest.main()
