"""The choice rules of data/tools/solutions.py on small fixtures: which FPbase names count as
engineering intermediates, which repeats are dropped, and which rows of the dye extract are
taken and with what values."""
import os
import sys
import unittest

sys.dont_write_bytecode = True  # leave no cache beside the tools
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "data", "tools"))
import solutions  # noqa: E402


def protein(name, doi="10.1/x", ex="488", em="507", ec="50000", qy="0.6", pka="6.0"):
    return {"name": name, "state": "", "ex_max_nm": ex, "em_max_nm": em, "ext_coeff_M-1cm-1": ec,
            "quantum_yield": qy, "pka": pka, "switch_type": "b", "primary_reference_doi": doi}


def dye(name, ex, em, source, check="one source only", second=("", "", ""), family="xanthene"):
    return {"name": name, "family": family, "ex_max_nm": str(ex), "em_max_nm": str(em), "condition": "in ethanol",
            "source": source, "second_ex_nm": second[0], "second_em_nm": second[1], "second_source": second[2],
            "check": check}


FLOWGATE = "JCVI Flowgate_GUI probe list"
BIOTIUM = "Biotium spectra export 2023-12-18"


class ProteinNames(unittest.TestCase):
    def test_intermediates(self):
        for name, variant in [("mKate S158A", True), ("mKate M41G S158C", True), ("EYFP-Q69K", True),
                              ("SGFP2(T65G)", True), ("lanRFP-ΔS83l", True), ("iRFP713/V256C", True),
                              ("Gamillus0.2", True), ("mTFP0.3", True),
                              ("mEos3.2", False), ("SCFP3A", False), ("E2-Crimson", False), ("TagRFP-T", False),
                              ("mScarlet-I", False), ("DsRed-Express2", False), ("TagRFP657", False)]:
            with self.subTest(name=name):
                self.assertEqual(solutions.is_variant_name(name), variant)

    def test_wild_types(self):
        # A species code and a colour class name a protein as cloned, ranked after the rest.
        for name, wild in [("amilFP513", True), ("meffCFP", True), ("pporGFP", True), ("anm1GFP1", True),
                           ("bfloGFPa1", True), ("ccalOFP1", True),
                           ("EGFP", False), ("avGFP", False), ("sfGFP", False), ("AcGFP1", False), ("DsRed2", False),
                           ("mTagBFP2", False), ("TagRFP657", False), ("mNeonGreen", False), ("Dronpa", False)]:
            with self.subTest(name=name):
                self.assertEqual(solutions.is_wild_type_name(name), wild)

    def test_order_of_choice(self):
        # Monomers first, then those with a pKa, then without, wild types last, each group by
        # brightness; a clone number is no name and stays out.
        rows = [protein("amilFP513", ec="90000"), protein("EGFP", ec="10000", pka=""), protein("TagGFP", ec="20000"),
                protein("G1"), protein("mWasabi", ec="5000"), protein("TagGFP2", ec="30000")]
        names = [r["name"] for r in solutions.choose_proteins(rows, [], [])]
        self.assertEqual(names, ["mWasabi", "TagGFP2", "TagGFP", "EGFP", "amilFP513"])

    def test_same_paper_twice_is_one_protein(self):
        rows = [protein("CGFP", pka="4.0"), protein("ECGFP", pka="4.0"),
                # Same paper and maxima, but FPbase gives the monomer its own pKa: two proteins.
                protein("Emerald", doi="10.2/y", pka=""), protein("mEmerald", doi="10.2/y")]
        names = [r["name"] for r in solutions.choose_proteins(rows, [], [])]
        self.assertEqual(sorted(names), ["CGFP", "Emerald", "mEmerald"])


class DyeChoice(unittest.TestCase):
    def chosen(self, rows):
        return {d["dye"]: (int(d["l1"]), int(d["l2"])) for d in solutions.choose_dyes(rows)}

    def test_rule(self):
        rows = [
            dye("CF488A dye", 490, 516, BIOTIUM),
            dye("CF850 dye", 852, 870, BIOTIUM),  # beyond the list's range
            dye("Thionin", 605, 616, "PhotochemCAD database, record I11"),
            dye("SYTO 9", 482, 500, FLOWGATE),  # one source only
            dye("POPO-1", 433, 457, FLOWGATE, "agree within 5 nm", ("433", "457", BIOTIUM)),
            dye("Eosin Y", 525, 546, FLOWGATE, "agree within 5 nm (ex only)", ("525", "", "PhotochemCAD, record N05")),
            dye("Nile Red", 559, 637, FLOWGATE, "DIFFERS", ("553", "637", BIOTIUM)),
            dye("Alexa Fluor 790", 784, 814, FLOWGATE, "DIFFERS", ("792", "803", "Jackson ImmunoResearch")),
            dye("PE-Cy7", 496, 785, FLOWGATE, family="tandem conjugate (phycobiliprotein donor)"),
            dye("DyLight 488", 493, 518, FLOWGATE),  # the maker's 493/518
            dye("DyLight 650", 646, 672, FLOWGATE),  # 6 nm from the maker's 652
        ]
        self.assertEqual(self.chosen(rows), {"CF488A": (490, 516), "Thionin": (605, 616), "POPO-1": (433, 457),
                                             "Nile Red": (553, 637), "DyLight 488": (493, 518)})


if __name__ == "__main__":
    unittest.main()
