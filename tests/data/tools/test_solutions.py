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
            "check": check, "note": ""}


FLOWGATE = "JCVI Flowgate_GUI probe list"
BIOTIUM = "Biotium spectra export 2023-12-18"


class ProteinNames(unittest.TestCase):
    def test_intermediates(self):
        for name, variant in [("mKate S158A", True), ("mKate M41G S158C", True), ("EYFP-Q69K", True),
                              ("SGFP2(T65G)", True), ("lanRFP-ΔS83l", True), ("iRFP713/V256C", True),
                              ("Gamillus0.2", True), ("mTFP0.3", True),
                              # mutations without the first residue, wild-type parts put back
                              ("mScarlet-2A-84W", True), ("mScarlet-220A", True), ("mScarlet-I-220A", True),
                              ("SGFP2(206A)", True), ("KCY-R1-158A", True), ("mScarlet-I3-NCwt", True),
                              # a lone digit before a capital is part of a name
                              ("mScarlet-2A", False), ("P4-3E", False), ("mScarlet3-S2", False),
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

    def test_numbered_steps_before_a_release(self):
        # EBFP1.2 and EBFP1.5 are steps of the paper that released EBFP2; BDFP1.6 has a paper of
        # its own beside BDFP2.0's, and mEos3.2 is no step towards mEos4a.
        rows = [protein("EBFP1.2", doi="10.1/a"), protein("EBFP1.5", doi="10.1/a"), protein("EBFP2", doi="10.1/a"),
                protein("BDFP1.6", doi="10.1/b"), protein("BDFP2.0", doi="10.1/c"),
                protein("mEos3.2", doi="10.1/d"), protein("mEos4a", doi="10.1/d")]
        self.assertEqual(solutions.numbered_intermediates(rows), {"EBFP1.2", "EBFP1.5"})
        names = [r["name"] for r in solutions.choose_proteins(rows, [], [])]
        self.assertNotIn("EBFP1.2", names)
        self.assertIn("EBFP2", names)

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
        self.assertEqual(self.chosen(rows), {"CF488A": (490, 516), "Thionin": (605, 616),
                                             "POPO-1 (bound to DNA)": (433, 457),
                                             "Nile Red": (553, 637), "DyLight 488": (493, 518)})

    def test_one_row_a_dye(self):
        shared = {"note": "Biotium curve identical to its propidium iodide curve"}
        rows = [
            # the maker's own name for its curve, not the one the extract gave
            dict(dye("5(6)-Carboxyrhodamine 110", 525, 547, BIOTIUM), note="Biotium name '5(6)-Carboxyrhodamine'"),
            # products filed under another dye's curve stay out
            dict(dye("Propidium monoazide (PMAxx)", 530, 622, BIOTIUM), **shared),
            dye("CellBrite Orange", 551, 569, BIOTIUM), dye("CellBrite Red", 648, 670, BIOTIUM),
            dye("GelRed", 521, 593, BIOTIUM),
            # two near-equal absorption bands, the stated one in no source at hand
            dye("RedDot1", 605, 679, BIOTIUM),
            # a cyanine DNA stain is named in the state its maxima belong to
            dye("SYTOX Red", 640, 658, FLOWGATE), dye("TOTO-3", 642, 661, FLOWGATE, "agree within 5 nm",
                                                       ("642", "661", BIOTIUM)),
            dye("CellBrite Blue", 360, 441, BIOTIUM),
        ]
        self.assertEqual(self.chosen(rows), {"5(6)-Carboxyrhodamine": (525, 547), "SYTOX Red (bound to DNA)": (640, 658),
                                             "TOTO-3 (bound to DNA)": (642, 661), "CellBrite Blue": (360, 441)})

    def test_disagreement_on_the_source_line(self):
        rows = [dye("Sulforhodamine B", 553, 571, "PhotochemCAD database, record N12"), dye("CF405L dye", 412, 547, BIOTIUM)]
        lines = {d["dye"]: d["source"] for d in solutions.choose_dyes(rows)}
        self.assertIn("565/586", lines["Sulforhodamine B"])
        self.assertIn("395/545", lines["CF405L"])
        self.assertTrue(all(line.endswith("(dyes_new.csv)") for line in lines.values()))

    def test_shared_curves_are_the_makers(self):
        check = [{"project_name": "Propidium iodide (bound to DNA)", "source_ex_nm": "530", "source_em_nm": "622",
                  "source": BIOTIUM}, {"project_name": "DiI", "source_ex_nm": "551", "source_em_nm": "569",
                                       "source": BIOTIUM},
                 {"project_name": "DiD", "source_ex_nm": "648", "source_em_nm": "670", "source": BIOTIUM},
                 {"project_name": "Ethidium bromide (bound to DNA)", "source_ex_nm": "521", "source_em_nm": "593",
                  "source": BIOTIUM}]
        rows = [dye("Propidium monoazide (PMAxx)", 530, 622, BIOTIUM), dye("CellBrite Orange", 551, 569, BIOTIUM),
                dye("CellBrite Red", 648, 670, BIOTIUM), dye("GelRed", 521, 593, BIOTIUM)]
        solutions.check_shared_curves(rows, check)
        rows[3] = dye("GelRed", 521, 600, BIOTIUM)
        with self.assertRaises(SystemExit):
            solutions.check_shared_curves(rows, check)


if __name__ == "__main__":
    unittest.main()
