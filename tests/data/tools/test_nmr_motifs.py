"""Checks of data/tools/nmr_motifs.py: the motifs of data/spectro/nmr-motifs.csv take the atoms
their labels name and no others, and a measured bar is not carried by one series of compounds.

Run: /usr/bin/python3 tests/data/tools/test_nmr_motifs.py   (from the repository root)
"""
import csv
import os
import sys
import unittest

from rdkit import Chem

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'data', 'tools'))
import nmr_motifs  # noqa: E402

# (nucleus, list text, molecules whose atom mapped 1 the motif must take, molecules whose atom
# mapped 1 it must leave). The atom is the carbon, nitrogen or oxygen meant (for protons the
# one that carries them).
CASES = [
    ('13C', 'C=O, 1,3-diketone',
     ['CC(=O)C[C:1](C)=O', 'CC(=O)C[C:1](=O)c1ccccc1', 'O=C1CCC[C:1](=O)C1'],
     ['CCOC(=O)C[C:1](C)=O', 'CCO[C:1](=O)CC(=O)OCC', 'CN(C)[C:1](=O)CC(C)=O']),
    ('1H', 'ArCH3, ArCH2 (benzylic)',
     ['[CH3:1]c1ccccc1', 'CC[CH2:1]c1ccccc1', '[CH3:1]c1ccncc1'],
     ['O[CH2:1]c1ccccc1', 'N[CH2:1]c1ccccc1', 'Cl[CH2:1]c1ccccc1', 'c1ccccc1[CH2:1]c1ccccc1',
      'OC(=O)[CH2:1]c1ccccc1', 'ClC(Cl)(Cl)[CH2:1]c1ccccc1']),
    ('1H', 'C=C–CH (allylic)',
     ['C=C(C)[CH3:1]', 'C=C[CH2:1]CC', 'C1=C[CH2:1]CCC1'],
     ['C=C[CH2:1]O', 'C=C[CH2:1]Cl', 'C=C[CH2:1]C(C)=O', 'C=C[CH2:1]C=C', 'C=C[CH2:1]C(F)(F)F']),
    ('1H', 'CH3–C=O, CH2–C=O',
     ['[CH3:1]C(C)=O', 'CC(=O)[CH2:1]C', '[CH3:1]C(=O)OCC'],
     ['O[CH2:1]C(C)=O', 'Cl[CH2:1]C(C)=O', 'CC(=O)[CH2:1]C(C)=O', 'CC(=O)[CH2:1]c1ccccc1']),
    ('13C', 'C(CH3)3–N (tBu amine, amide)',
     ['C[C:1](C)(C)N', 'C[C:1](C)(C)NC(C)=O'],
     ['C[C:1](C)(C)OC(=O)NC', 'C[C:1](C)(C)O']),
    # A Boc tert-butyl carbon is bonded to O: it belongs to the ether and ester entry.
    ('13C', 'C(CH3)3–O (tBu ether, ester)',
     ['C[C:1](C)(C)OC(=O)NC', 'C[C:1](C)(C)OC'],
     ['C[C:1](C)(C)NC(C)=O']),
    ('13C', 'Ring-fusion C (naphthalene C-4a)',
     ['c1cc[c:1]2ccccc2c1', 'Cc1cc[c:1]2ccccc2c1'],
     ['c1cc[c:1]2cc[nH]c2c1', 'c1cc[c:1]2ccoc2c1', 'c1cc[c:1]2cccnc2c1', 'c1cc[c:1]2ncccc2c1']),
    ('1H', 'NH2, aniline',
     ['[NH2:1]c1ccccc1', '[NH2:1]c1ccc(C)cc1'],
     ['[NH2:1]c1ccccn1', '[NH2:1]c1ccccc1C(C)=O', '[NH2:1]c1cccs1']),
    ('1H', 'R–NH2, R2NH (amine)',
     ['CC[NH2:1]', 'CC[NH:1]CC', 'C1CC[NH:1]CC1'],
     ['[NH2:1]c1ccccc1', 'CC(=O)C=C[NH:1]C', '[NH2:1]c1ccccn1', 'CC(=O)[NH:1]C', 'O[NH:1]C']),
    ('1H', 'Quinoline H-4',
     ['[cH:1]1ccnc2ccccc12', '[cH:1]1c(C)cnc2ccccc12'],
     ['[cH:1]1ccnc2cccc(C(C)=O)c12', '[cH:1]1ccncc1']),
    # Motifs the independent check computed, for the atoms they must tell apart.
    ('13C', 'C=O of ketone (C–CO–C)', ['C[C:1](C)=O', 'c1ccccc1[C:1](C)=O'], ['CO[C:1](C)=O', 'CN[C:1](C)=O']),
    ('13C', 'C=O of ester (C–CO–O–C)', ['CO[C:1](C)=O'], ['O[C:1](C)=O', 'CN[C:1](C)=O']),
    ('1H', 'H–C=O (aldehyde)', ['C[CH:1]=O', 'c1ccccc1[CH:1]=O'], ['CO[CH:1]=O', 'CN(C)[CH:1]=O']),
    ('1H', 'CH3–N (N-methyl)', ['[CH3:1]N(C)C', '[CH3:1]NC(C)=O'], ['[CH3:1]OC', '[CH3:1]n1ccnc1']),
    # The rest, for the neighbour or ring position each one tells apart from its siblings.
    ('1H', 'CH3–C (alkyl)', ['CC[CH3:1]'], ['OC[CH3:1]', '[CH3:1]c1ccccc1']),
    ('1H', 'CH3–aryl', ['[CH3:1]c1ccccc1'], ['[CH3:1]Cc1ccccc1']),
    ('1H', 'CH3–COOR', ['[CH3:1]C(=O)OC'], ['[CH3:1]C(=O)O', '[CH3:1]C(=O)NC']),
    ('1H', 'CH3–OAr', ['[CH3:1]Oc1ccccc1'], ['[CH3:1]OCC', '[CH3:1]OC(C)=O']),
    ('1H', 'Pyridine H-2', ['[cH:1]1ccccn1'], ['[cH:1]1cccnc1']),
    ('1H', 'Furan H-2', ['[cH:1]1ccco1'], ['[cH:1]1ccoc1']),
    ('1H', 'Indole H-3', ['[cH:1]1c[nH]c2ccccc12'], ['[cH:1]1[nH]c2ccccc2c1']),
    ('1H', 'COOH (carboxylic acid)', ['CC(=O)[OH:1]'], ['CC[OH:1]', 'c1ccccc1[OH:1]']),
    ('1H', 'NH, secondary amide (alkyl)', ['C[NH:1]C(C)=O'], ['c1ccccc1[NH:1]C(C)=O', 'C[NH:1]C']),
    ('13C', 'Naphthalene C-1 (CH)', ['[cH:1]1cccc2ccccc12'], ['[cH:1]1ccc2ccccc2c1']),
    ('13C', 'C=O, aldehyde, aryl', ['c1ccccc1[CH:1]=O'], ['C[CH:1]=O']),
    ('13C', 'C=O, cyclohexanone', ['O=[C:1]1CCCCC1'], ['O=[C:1]1CCCC1', 'O=[C:1]1C=CCCC1']),
    ('13C', 'C=O, γ-lactone', ['O=[C:1]1CCCO1'], ['O=[C:1]1CCCCO1']),
    ('13C', 'C=O, δ-lactone', ['O=[C:1]1CCCCO1'], ['O=[C:1]1CCCO1']),
    ('13C', 'C=O, malonate', ['CCO[C:1](=O)CC(=O)OCC'], ['CCO[C:1](=O)CC(C)=O']),
    ('13C', 'C=O, β-keto ester', ['CCO[C:1](=O)CC(C)=O'], ['CCO[C:1](=O)CC(=O)OCC']),
    ('13C', 'C=O, Boc carbamate', ['CC(C)(C)O[C:1](=O)NC'], ['CO[C:1](=O)NC']),
]


def motifs():
    with open(os.path.join(ROOT, 'data', 'spectro', 'nmr-motifs.csv'), encoding='utf-8', newline='') as f:
        return {(r['nucleus'], r['motif']): r for r in csv.DictReader(f)}


def meant_atom(smiles):
    mol = Chem.MolFromSmiles(smiles)
    marked = [a.GetIdx() for a in mol.GetAtoms() if a.GetAtomMapNum() == 1]
    assert len(marked) == 1, smiles
    return mol, marked[0]


class MotifsTakeWhatTheirLabelsName(unittest.TestCase):
    def test_cases(self):
        listed = motifs()
        for nucleus, name, hits, misses in CASES:
            m = listed[(nucleus, name)]
            h = int(m['h']) if m['h'] else None
            for smiles, wanted in [(s, True) for s in hits] + [(s, False) for s in misses]:
                with self.subTest(motif=name, molecule=smiles):
                    mol, atom = meant_atom(smiles)
                    self.assertEqual(atom in nmr_motifs.motif_atoms(mol, m['smarts'], h), wanted)


def record(rid, smiles, shift, solvent='', family=None):
    """A one-shift spectrum of the atom mapped 1."""
    r = nmr_motifs.Record()
    mol, atom = meant_atom(smiles)
    r.id, r.nucleus, r.solvent, r.mol, r.smiles = str(rid), '1H', solvent, mol, smiles
    r.shifts, r.flagged = {atom: [shift]}, set()
    r.family = family or nmr_motifs.family(Chem.MolFromSmiles(nmr_motifs.plain_smiles(mol)), r.id)
    return r


def values(records):
    return [(v, r, a) for r in records for a, vs in r.shifts.items() for v in vs]


class BarsRestOnManyCompounds(unittest.TestCase):
    def test_one_scaffold_gives_at_most_a_third(self):
        series = [record(100 + i, '[CH3:1]c1ccc2ncccc2c1', 2.0 + 0.05 * i, family='quinoline') for i in range(20)]
        others = [record(200 + i, '[CH3:1]C' + 'C' * i, 1.0) for i in range(10)]
        kept = nmr_motifs.capped(values(series + others))
        from_series = sorted(v[0] for v in kept if v[1].family == 'quinoline')
        self.assertEqual(len(kept), 15)
        self.assertEqual(len(from_series), 5)
        # The family keeps its spread, not just its lowest values.
        self.assertEqual((from_series[0], from_series[-1]), (2.0, 2.95))
        # Nothing is taken from a bar no family dominates.
        self.assertEqual(len(nmr_motifs.capped(values(others))), 10)

    def test_a_bar_needs_ten_shifts_from_eight_compounds(self):
        for shifts, compounds, drawn in [(10, 8, True), (9, 9, False), (12, 7, False)]:
            with self.subTest(shifts=shifts, compounds=compounds):
                rs = [record(300 + i % compounds, '[CH3:1]C' + 'C' * (i % compounds), 1.0 + 0.01 * i)
                      for i in range(shifts)]
                self.assertEqual(nmr_motifs.bar(values(rs), '1H', 'test') is not None, drawn)

    def test_a_bar_off_the_chart_stops(self):
        # A 1H chart ends at 15 ppm: a motif whose shifts lie past it is a wrong SMARTS or scale.
        rs = [record(700 + i, '[CH3:1]C' + 'C' * i, 15.2 + 0.01 * i) for i in range(10)]
        with self.assertRaises(SystemExit):
            nmr_motifs.bar(values(rs), '1H', 'test')

    def test_exchangeable_protons_get_a_bar_per_solvent(self):
        amines = [record(400 + i, 'C' * (i + 1) + '[NH2:1]', 1.2 + 0.01 * i, 'CDCl3') for i in range(10)]
        amines += [record(500 + i, 'C' * (i + 1) + 'C(C)[NH2:1]', 1.5, '') for i in range(5)]
        motif = {'nucleus': '1H', 'motif': 'amine', 'class': 'N–H', 'smarts': '[NX3H2:1][CX4]', 'h': '2'}
        bars = [ln[1] for ln in nmr_motifs.measured_lines(motif, amines) if ln[0] == 'measured']
        self.assertEqual(len(bars), 2)
        self.assertIn('solvents pooled (33 % unreported)', bars[0])
        self.assertTrue(bars[1].startswith('NMRShiftDB2 5–95 %, CDCl3: median 1.25, 10 shifts, 10 compounds'))
        motif['class'] = 'C–H, alkyl'
        self.assertEqual(sum(1 for ln in nmr_motifs.measured_lines(motif, amines) if ln[0] == 'measured'), 1)

    def test_a_listed_misassignment_must_be_in_the_data(self):
        rs = [record(600, 'C[CH2:1]NC(C)=O', 1.05)]
        rs[0].mol.GetAtomWithIdx(1).SetAtomMapNum(7)
        nmr_motifs.drop_misassigned(rs, [('600', '1H', 7, 1.05)])
        self.assertEqual(rs[0].shifts, {1: []})
        with self.assertRaises(SystemExit):
            nmr_motifs.drop_misassigned(rs, [('600', '1H', 7, 1.05)])


if __name__ == '__main__':
    unittest.main()
