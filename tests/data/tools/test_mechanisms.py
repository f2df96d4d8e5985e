"""The mechanism checker finds the faults of a step and of a chain of steps, and passes good ones."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "data", "tools"))
import mechanisms as m  # noqa: E402

# Hydroxide takes a proton of acetone's methyl group: the enolate and water.
DEPROTONATION = "[CH3:1][C:2](=[O:3])[CH2:4][H:5].[OH-:6]>>[CH3:1][C:2]([O-:3])=[CH2:4].[H:5][OH:6]"
DEPROTONATION_ARROWS = "a6>b5-6 b4-5>b2-4 b2-3>a3"

STEPS = [
    # (what, step, arrows, fault named or None)
    ("deprotonation", DEPROTONATION, DEPROTONATION_ARROWS, None),
    ("homolysis with fishhooks", "[Cl:1][Cl:2]>>[Cl:1].[Cl:2]", "b1-2~>a1 b1-2~>a2", None),
    ("electron given to a pi bond", "[Na:9].[CH2:1]=[CH2:2]>>[Na+:9].[CH2-:1][CH2:2]",
     "a9~>a1 b1-2~>a1 b1-2~>a2", None),
    ("SN2 on chloromethane", "[OH-:1].[CH3:2][Cl:3]>>[OH:1][CH3:2].[Cl-:3]", "a1>b1-2 b2-3>a3", None),
    ("charge does not balance", "[OH-:1].[CH3:2][Cl:3]>>[OH:1][CH3:2].[Cl:3]", "a1>b1-2 b2-3>a3",
     "charge does not balance"),
    ("an atom lost", "[OH-:1].[CH3:2][Cl:3]>>[OH:1][CH3:2]", "a1>b1-2", "one side only"),
    ("a hydrogen moved without being written",
     "[CH3:1][C:2](=[O:3])[CH3:4].[OH-:6]>>[CH3:1][C:2]([O-:3])=[CH2:4].[OH2:6]", "a6>b4-6", "hydrogens"),
    ("bond broken without an arrow", DEPROTONATION, "a6>b5-6 b2-3>a3 b4-5>a4", "bond 2-4 is changed"),
    ("bond made without an arrow", "[OH-:1].[CH3:2][Cl:3]>>[OH:1][CH3:2].[Cl-:3]", "b2-3>a3",
     "bond 1-2 is made without an arrow"),
    ("arrow to a bond that does not change", "[OH-:1].[CH3:2][Cl:3]>>[OH:1][CH3:2].[Cl-:3]",
     "a1>b1-2 b2-3>a3 a1>b1-3", "stays as it is"),
    ("arrow from the wrong atom", "[OH-:1].[CH3:2][Cl:3]>>[OH:1][CH3:2].[Cl-:3]", "a2>b1-2 b2-3>a3",
     "non-bonding electrons"),
    ("pair arrow where fishhooks are meant", "[Cl:1][Cl:2]>>[Cl:1].[Cl:2]", "b1-2>a1", "non-bonding electrons"),
    ("arrow from a bond the reactants lack", "[OH-:1].[CH3:2][Cl:3]>>[OH:1][CH3:2].[Cl-:3]",
     "a1>b1-2 b1-3>a3", "do not have"),
    ("arrow at an atom the step lacks", "[OH-:1].[CH3:2][Cl:3]>>[OH:1][CH3:2].[Cl-:3]",
     "a1>b1-2 b2-3>a7", "does not have"),
    ("atom without a map number", "[OH-:1].C[Cl:3]>>[OH:1]C.[Cl-:3]", "", "without a map number"),
    ("map number twice", "[OH-:1].[CH3:1][Cl:3]>>[OH:1][CH3:1].[Cl-:3]", "", "used twice"),
    ("element changes under one number", "[OH-:1].[CH3:2][Cl:3]>>[OH:1][CH3:2].[Br-:3]", "", "is Cl on the left"),
    ("unreadable arrow", DEPROTONATION, "a6->b5-6", "unreadable arrow"),
    ("hypervalent carbon", "[CH3:1][CH3:2]>>[CH3:1]=[CH3:2]", "", "impossible structure"),
    ("unreadable SMILES", "[Cl:1][Cl:2>>[Cl:1].[Cl:2]", "", "unreadable SMILES"),
    ("no products", "[Cl:1][Cl:2]>>", "", "side of the step is empty"),
    ("no reaction arrow", "[Cl:1][Cl:2]", "", "reactants>>products"),
    ("bond from an atom to itself", DEPROTONATION, "a6>b6-6", "joins an atom to itself"),
    ("arrow from an atom to itself", "[OH-:1].[CH3:2][Cl:3]>>[OH:1][CH3:2].[Cl-:3]", "a1>a1 a1>b1-2 b2-3>a3",
     "from atom 1 to itself"),
    ("arrows that cancel on a bond", "[Cl:1][Cl:2]>>[Cl:1][Cl:2]", "a1>b1-2 b1-2>a1", "bond 1-2, which does not change"),
    ("bond made by two arrows", "[OH-:1].[CH3:2][Cl:3]>>[OH:1][CH3:2].[Cl-:3]", "a1>b1-2 a1>b1-2 b2-3>a3",
     "bond 1-2 is made, but the arrows change its order by \\+2"),
    # A proton moving within one molecule: forbidden as a 1,2- or 1,3-shift from or to carbon.
    ("keto to enol as one 1,3-shift", "[CH3:1][C:2](=[O:3])[CH2:4][H:5]>>[CH3:1][C:2]([O:3][H:5])=[CH2:4]",
     "a3>b3-5 b4-5>b2-4 b2-3>a3", "proton 5 moves from C4 to O3 within one molecule \\(a 1,3-shift\\)"),
    ("alkoxide taking its own C-H", "[H:3][CH2:2][O-:1]>>[CH2-:2][O:1][H:3]", "a1>b1-3 b2-3>a2",
     "proton 3 moves from C2 to O1 within one molecule \\(a 1,2-shift\\)"),
    ("proton between two oxygens on one carbon", "[CH3:1][C:2]([O-:3])([O:4][H:5])[CH3:6]>>"
     "[CH3:1][C:2]([O:3][H:5])([O-:4])[CH3:6]", "a3>b3-5 b4-5>a4", None),
    ("1,2-hydride shift in a carbocation", "[CH3:1][CH:2]([H:5])[CH2+:3]>>[CH3:1][CH+:2][CH2:3][H:5]",
     "b2-5>b3-5", None),
]


class StepTest(unittest.TestCase):
    def test_steps(self):
        for what, smiles, arrows, fault in STEPS:
            with self.subTest(what):
                if fault is None:
                    m.check_step(m.parse_step(smiles), m.parse_arrows(arrows))
                else:
                    with self.assertRaisesRegex(m.MechanismError, fault):
                        m.check_step(m.parse_step(smiles), m.parse_arrows(arrows))


CHAIN_EQUATION = "CC(C)=O.CI>>CCC(C)=O.I"
# Enolate, then alkylation: checked as a chain only, the arrows left to StepTest.
ENOLATE = "[CH3:1][C:2](=[O:3])[CH2:4][H:5].[OH-:6]>>[CH3:1][C:2]([O-:3])=[CH2:4].[H:5][OH:6]"
ALKYLATE = "[CH3:1][C:2]([O-:3])=[CH2:4].[CH3:7][I:8]>>[CH3:1][C:2](=[O:3])[CH2:4][CH3:7].[I-:8]"
STRAY = "[OH-:6].[H:5][Cl:9]>>[H:5][OH:6].[Cl-:9]"
# Amide makes the hydroxide the enolisation takes: a reagent made in situ, before the chain.
ACTIVATE = "[H:10][OH:6].[NH2-:9]>>[OH-:6].[H:10][NH2:9]"
# Amide takes the water back to hydroxide, which the enolisation took: a closed cycle.
REGENERATE = "[H:5][OH:6].[NH2-:9]>>[OH-:6].[H:5][NH2:9]"
# Iodide back to iodomethane: neither a product nor a catalyst given back.
UNDO = "[I-:8].[CH3:1][Br:2]>>[I:8][CH3:1].[Br-:2]"
# The reactants straight to a second product, the enol ether, beside the alkylation.
SECOND_PATH = "[CH3:1][C:2](=[O:3])[CH2:4][H:5].[CH3:7][I:8]>>[CH2:4]=[C:2]([CH3:1])[O:3][CH3:7].[H:5][I:8]"
# The reactants straight to something that is no product and that no later step takes.
DEAD_END = "[CH3:1][C:2](=[O:3])[CH3:4].[CH3:7][I:8]>>[CH3:1][C:2](=[O+:3][CH3:7])[CH3:4].[I-:8]"
# Two steps that pass chloride between them but nothing to or from the alkylation.
APART = ["[H:1][Cl:2].[NH3:3]>>[Cl-:2].[H:1][NH3+:3]", "[Cl-:2].[CH3:4][Br:5]>>[Cl:2][CH3:4].[Br-:5]"]
CHAINS = [
    # (what, steps, equation or None for CHAIN_EQUATION, fault named or None)
    ("enolate then alkylation; iodide stands for HI", [ENOLATE, ALKYLATE], None, None),
    ("a reagent made in situ first", [ACTIVATE, ENOLATE, ALKYLATE], None, None),
    ("catalyst given back last", [ENOLATE, ALKYLATE, REGENERATE], None, None),
    ("first step takes none of the reactants", [STRAY, ALKYLATE], None, "step 1 .*none of the equation's reactants"),
    ("second step does not connect", [ENOLATE, STRAY], None, "step 2 .*does not connect"),
    ("a step in the middle connected to nothing", [ENOLATE, STRAY, ALKYLATE], None, "step 2 .*does not connect"),
    ("two chains that never meet", APART + [ENOLATE, ALKYLATE], None, "step 3 .*separate chains"),
    ("product never made", [ENOLATE], None, "step 1 .*makes none of the equation's products"),
    ("last step neither makes a product nor gives back a catalyst", [ENOLATE, ALKYLATE, UNDO], None,
     "step 3 .*no catalyst"),
    ("last step gives back only what it took itself",
     [ENOLATE, ALKYLATE, UNDO.replace(">>", ".[Na+:12]>>") + ".[Na+:12]"], None, "step 3 .*no catalyst"),
    ("a second product by its own path from the reactants", [ENOLATE, ALKYLATE, SECOND_PATH],
     "CC(C)=O.CI>>CCC(C)=O.I.C=C(C)OC", None),
    ("a step from the reactants alone to no product", [ENOLATE, DEAD_END, ALKYLATE], None,
     "step 2 .*does not connect"),
    ("an equation product never made", [ENOLATE, ALKYLATE], "CC(C)=O.CI>>CCC(C)=O.I.Br",
     "no step makes the equation's product Br"),
    ("an equation reactant never taken", [ENOLATE, ALKYLATE], "CC(C)=O.CI.Br>>CCC(C)=O.I",
     "no step takes the equation's reactant Br"),
]


class ChainTest(unittest.TestCase):
    def test_chains(self):
        for what, smiles, equation, fault in CHAINS:
            steps = [(i, i + 1, m.parse_step(s)) for i, s in enumerate(smiles, start=1)]
            equation = equation or CHAIN_EQUATION
            with self.subTest(what):
                if fault is None:
                    m.check_reaction("Alkylation", steps, equation)
                else:
                    with self.assertRaisesRegex(m.MechanismError, fault):
                        m.check_reaction("Alkylation", steps, equation)


class FileTest(unittest.TestCase):
    """Numbering and order of the rows, on small files written here."""

    def check_file(self, rows, header=",".join(m.HEADER)):
        with tempfile.TemporaryDirectory() as d:
            eq, mech = os.path.join(d, "eq.csv"), os.path.join(d, "mech.csv")
            with open(eq, "w", encoding="utf-8") as f:
                f.write("orga,smiles\nAlkylation,%s\nOther,%s\n" % (CHAIN_EQUATION, CHAIN_EQUATION))
            with open(mech, "w", encoding="utf-8") as f:
                f.write(header + "\n")
                for row in rows:  # a row as written, or (orga, step, smiles, arrows) with a label and source
                    f.write((row if isinstance(row, str) else "%s,%s,%s,%s,label,source" % row) + "\n")
            return m.check(mech, eq)

    def test_files(self):
        good = [("Alkylation", 1, ENOLATE, "a6>b5-6 b4-5>b2-4 b2-3>a3"),
                ("Alkylation", 2, ALKYLATE, "a3>b2-3 b2-4>b4-7 b7-8>a8")]
        cases = [
            ("good", good, None),
            ("steps out of order", good[::-1], "expected 1"),
            ("reactions out of order", [("Other",) + good[0][1:], ("Other",) + good[1][1:]] + good, "order"),
            ("unknown reaction", [("Nothing",) + good[0][1:]], "no such reaction"),
            ("a column missing from the header", good, "the header must be", "orga,step,smiles,arrows,label"),
            ("a field missing", ["Alkylation,1,%s,%s,label" % good[0][2:]], "line 2: 5 fields, not 6"),
            ("step not a number", ["Alkylation,one,%s,%s,label,source" % good[0][2:]], "line 2: step 'one'"),
            ("empty label", ["Alkylation,1,%s,%s,,source" % good[0][2:]], "the label is empty"),
            ("blank source", ["Alkylation,1,%s,%s,label, " % good[0][2:]], "the source is empty"),
            ("a faulty step named by its place", [good[0][:3] + ("a6>b5-6",)] + good[1:],
             r"^Alkylation, step 1 \(line 2\): bond"),
        ]
        for what, rows, fault, *header in cases:
            with self.subTest(what):
                if fault is None:
                    self.assertEqual(self.check_file(rows, *header), (1, 2))
                else:
                    with self.assertRaisesRegex(m.MechanismError, fault):
                        self.check_file(rows, *header)


if __name__ == "__main__":
    unittest.main()
