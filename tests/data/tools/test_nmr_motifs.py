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
     ['C=C[CH2:1]O', 'C=C[CH2:1]Cl', 'C=C[CH2:1]C(C)=O', 'C=C[CH2:1]C=C', 'C=C[CH2:1]C(F)(F)F',
      # an alkene carrying a heteroatom: enamine, enol ether, vinyl chloride
      'CCOC(=O)C(C#N)=C1N(C)CCC[CH2:1]1', 'COC(=C)[CH3:1]', 'C=C(Cl)[CH3:1]']),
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
    # Strongly electron-poor anilines (sulfonyl, acyl, nitro, nitroso on the ring) and NH
    # H-bonded to an ortho acceptor lie 1-2 ppm above a plain aniline's NH.
    ('1H', 'NH2, aniline',
     ['[NH2:1]c1ccccc1', '[NH2:1]c1ccc(C)cc1', 'COc1cccc([NH2:1])c1OC'],
     ['[NH2:1]c1ccccn1', '[NH2:1]c1ccccc1C(C)=O', '[NH2:1]c1cccs1', 'NS(=O)(=O)c1ccc([NH2:1])cc1',
      'COC(=O)c1ccc([NH2:1])cc1', 'CNC(=O)c1cccc([NH2:1])c1', '[NH2:1]c1ccccc1[N+](=O)[O-]']),
    ('1H', 'NH, N-alkyl aniline',
     ['CC[NH:1]c1ccccc1', 'C[NH:1]c1ccc(C)cc1', 'CN1CCCC1C[NH:1]c1cccc2ccccc12'],
     ['C[NH:1]c1ccccn1', 'CC[NH:1]c1ncncn1', 'C[NH:1]c1ccc(C(F)(F)F)cc1N=O', 'C[NH:1]c1ccccc1C(C)=O',
      'C[NH:1]c1ccc(C(=O)NC)cc1', 'C[NH:1]c1ccc(S(N)(=O)=O)cc1']),
    # A phenol H-bonded to an ortho acceptor (C=O, C=N, N=N, N=O, sulfonyl, ring N) lies at
    # 10.5-16 ppm and has its own entry; an OH on a heteroaromatic ring is no phenol.
    ('1H', 'Ar–OH (phenol)',
     ['[OH:1]c1ccccc1', 'Cc1ccc([OH:1])cc1', '[OH:1]c1ccc2ccccc2c1'],
     ['CC(=O)c1ccccc1[OH:1]', 'O=Cc1ccccc1[OH:1]', 'CC(=NC)c1ccccc1[OH:1]', '[OH:1]c1ccccc1N=Nc1ccccc1',
      '[OH:1]c1ccccc1S(C)(=O)=O', '[OH:1]c1cccc2cccnc12', '[OH:1]c1ccccc1-c1ccccn1', '[OH:1]c1ccccn1',
      'Cc1cc(=O)c([OH:1])co1']),
    # Vinylogous amides and enamines are left out as amides are: their N-CH3 lies at 2.9-3.7 ppm.
    ('1H', 'CH3–NR2 (amine)',
     ['[CH3:1]N(C)C', '[CH3:1]N1CCCCC1', 'CN(CCCl)[CH3:1]'],
     ['CN(C=CC(C)=O)[CH3:1]', 'CCOC(=O)C(C#N)=C1CCCCN1[CH3:1]', 'C=CN(C)[CH3:1]', 'CC(C#N)=CN(C)[CH3:1]',
      'CC(=O)N(C)[CH3:1]', '[CH3:1]N(C)c1ccccc1']),
    ('13C', 'CH3–NR2 (amine)', ['[CH3:1]N(C)C'], ['CN(C=CC(C)=O)[CH3:1]', 'CN=CC=CN[CH3:1]']),
    # A heteroatom on the beta carbon makes a vinylogous formate, formamide or thioester,
    # whose CHO lies below 9 ppm.
    ('1H', 'CHO, α,β-unsaturated aldehyde',
     ['CC=C[CH:1]=O', 'O=[CH:1]C=Cc1ccccc1', 'CC(C)=C[CH:1]=O'],
     ['CN(C)C=C[CH:1]=O', 'SC(c1ccccc1)=C[CH:1]=O', 'COC=C[CH:1]=O']),
    # The CH3 on a benzene ring; heteroaryl and pyranone methyls lie at 9-15 ppm.
    ('13C', 'CH3–aryl',
     ['[CH3:1]c1ccccc1', 'Cc1ccc([CH3:1])cc1', '[CH3:1]c1ccc2ccccc2c1'],
     ['[CH3:1]c1ccccn1', '[CH3:1]c1ccco1', '[CH3:1]c1cccs1', '[CH3:1]c1cc(C)nc(C)n1']),
    # Ortho O or N (salicylic, anthranilic acids and aldehydes) shield the ipso carbon by 10-20 ppm.
    ('13C', 'Ar C–COOH (ipso, benzenes)',
     ['OC(=O)[c:1]1ccccc1', 'OC(=O)[c:1]1ccc(C)cc1', 'OC(=O)[c:1]1cccc(Cl)c1'],
     ['OC(=O)[c:1]1ccccc1O', 'OC(=O)[c:1]1ccccc1N', 'OC(=O)[c:1]1ccccc1OC(C)=O', 'OC(=O)[c:1]1ccccc1Nc1ccccc1']),
    ('13C', 'Ar C–CHO (ipso, benzenes)',
     ['O=C[c:1]1ccccc1', 'O=C[c:1]1ccc(C)cc1'],
     ['O=C[c:1]1ccccc1O', 'O=C[c:1]1ccccc1OC', 'O=C[c:1]1ccccc1NC(C)=O']),
    # Fluoroketones (CF3, CF2 carbonyls near 170-185 ppm) are not the chloro and bromo ketones meant.
    ('13C', 'C=O, α-halo ketone',
     ['C[C:1](=O)CCl', 'O=[C:1](CBr)c1ccccc1', 'C[C:1](=O)C(Cl)(Cl)Cl'],
     ['C[C:1](=O)C(F)(F)F', 'O=[C:1](c1ccccc1)C(F)(F)F', 'C[C:1](=O)C(F)Cl', 'CC#C[C:1](=O)C(F)(F)C(F)(F)F']),
    # Both neighbours alkyl: carbons that carry only hydrogen and sp3 carbon.
    ('1H', '>CH–C=O ketone',
     ['CC(=O)[CH:1](C)C', 'O=C1CCCC[CH:1]1C', 'O=C(c1ccccc1)[CH:1](C)C'],
     ['CC(=O)[CH:1](C)C(F)(F)F', 'CC(=O)[CH:1](C)CS(C)(=O)=O', 'CC(=O)[CH:1](C)CC#N', 'CC(=O)[CH:1](C)CO',
      'CC(=O)[CH:1](C)CC(C)=O']),
    ('1H', '>CH–aryl',
     ['C[CH:1](C)c1ccccc1', 'C1CC[CH:1](CC1)c1ccccc1', 'CC[CH:1](C)c1ccccc1'],
     ['FC(F)(F)[CH:1](C)c1ccccc1', 'N#CC[CH:1](C)c1ccccc1', 'CS(=O)(=O)C[CH:1](C)c1ccccc1', 'OC[CH:1](C)c1ccccc1',
      'COC(=O)C(C(=O)OC)[CH:1](C)c1ccccc1']),
    # Ring CH2 of an unfused ring: fused and spiro rings (most of the data) sit far from the parents.
    ('1H', 'Cyclopropane', ['CC1C[CH2:1]1', 'c1ccccc1C1C[CH2:1]1'],
     ['[CH2:1]1C2CCCCC12', '[CH2:1]1CC12CCCC2']),
    ('1H', 'Cyclohexane', ['[CH2:1]1CCCCC1', 'CC1CC[CH2:1]CC1'], ['[CH2:1]1CCC2CCCCC2C1', '[CH2:1]1CCC2(CC1)CC2']),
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
    r.id, r.nucleus, r.solvent, r.mol, r.smiles = str(rid), '1H', solvent, mol, nmr_motifs.plain_smiles(mol)
    r.shifts, r.flagged = {atom: [shift]}, set()
    r.family = family or nmr_motifs.family(Chem.MolFromSmiles(r.smiles), r.id)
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


def spectra(rows):
    """One-shift spectra from (SMILES with the atom mapped 1, shift, solvent) rows."""
    return [record(900 + i, smiles, shift, solvent) for i, (smiles, shift, solvent) in enumerate(rows)]


class ExamplesAreEverydayCompounds(unittest.TestCase):
    # (motif, spectra of special series placed at the quartiles and measured in CDCl3,
    # spectra of everyday compounds of the motif placed farther off, solvent unreported).
    # The examples must come from the second list.
    SERIES = [
        ('CH3–O (methoxy)',
         [('COP(C)(=O)O[CH3:1]', 3.70, 'CDCl3'), ('COP(OC)O[CH3:1]', 3.50, 'CDCl3'),
          ('[H]P(=O)(OC)O[CH3:1]', 3.80, 'CDCl3'), ('COS(=O)O[CH3:1]', 3.68, 'CDCl3')],
         [('CC(=O)O[CH3:1]', 3.66, ''), ('CCCCO[CH3:1]', 3.33, ''), ('O=C(O[CH3:1])c1ccccc1', 3.90, ''),
          ('CCC(=O)O[CH3:1]', 3.67, ''), ('[CH3:1]Oc1ccccc1', 3.79, '')]),
        ('CH3–OR (ether)',
         [('COC(OC)O[CH3:1]', 3.34, 'CDCl3'), ('CC(OC)O[CH3:1]', 3.31, 'CDCl3'), ('CC(=O)C(Cl)O[CH3:1]', 3.45, 'CDCl3')],
         [('CCCCO[CH3:1]', 3.33, ''), ('CCCO[CH3:1]', 3.30, ''), ('OCCO[CH3:1]', 3.38, ''), ('CC(C)O[CH3:1]', 3.35, '')]),
        ('Ar–H (benzene ring)',
         [('N#CSCc1cccc[cH:1]1', 7.40, 'CDCl3'), ('CC1(C)NN1Cc1ccc[cH:1]c1', 7.30, 'CDCl3'),
          ('O=C=NCc1cc[cH:1]cc1', 7.35, 'CDCl3')],
         [('Cc1cccc[cH:1]1', 7.17, ''), ('Clc1cccc[cH:1]1', 7.31, ''), ('COc1cccc[cH:1]1', 7.26, ''),
          ('CC(=O)c1cccc[cH:1]1', 7.45, ''), ('Brc1cccc[cH:1]1', 7.22, ''), ('Oc1cccc[cH:1]1', 6.80, ''),
          ('O=[N+]([O-])c1cccc[cH:1]1', 8.20, '')]),
        ('C≡C (alkyne)',
         [('CN(C)C#[C:1]C', 80.0, 'CDCl3'), ('S=C=NC#[C:1]C', 82.0, 'CDCl3'), ('C=C=CC#[C:1]C', 78.0, 'CDCl3')],
         [('CCCC#[C:1]C', 75.5, ''), ('CC#[C:1]CO', 84.0, ''), ('CC#[C:1]CC', 79.0, ''), ('CCC#[C:1]CC', 81.0, ''),
          ('C#[C:1]CCCC', 68.5, ''), ('CC#[C:1]c1ccccc1', 88.0, '')]),
    ]

    def test_special_series_are_passed_over(self):
        listed = motifs()
        for name, special, everyday in self.SERIES:
            with self.subTest(motif=name):
                smarts = next(m['smarts'] for (n, t), m in listed.items() if t == name)
                vs = values(spectra(special + everyday))
                chosen = nmr_motifs.examples(vs, nmr_motifs.summary(vs), smarts)
                self.assertEqual(len(chosen), 3)
                self.assertEqual([r.id for _, r, _ in chosen if int(r.id) < 900 + len(special)], [])
                self.assertFalse(any(a.GetSymbol() == 'P' for _, r, _ in chosen for a in r.mol.GetAtoms()))

    def test_a_motif_keeps_the_group_it_names(self):
        # An isothiocyanate is no oddity on the isothiocyanate chart, a P on the P chart.
        for smarts, smiles in [('[CX2:1](=[NX2])=S', 'CC[N]=[C:1]=S'), ('[CH3X4:1][PX4]', '[CH3:1]P(C)(C)=O'),
                               ('[CH1X4:1]1[CX4]O1', 'C[CH:1]1CO1')]:
            with self.subTest(motif=smarts):
                mol, atom = meant_atom(smiles)
                self.assertEqual(nmr_motifs.oddities(mol, smarts, atom), 0)
        mol, atom = meant_atom('CC1(C)NN1Cc1ccc[cH:1]c1')
        self.assertGreater(nmr_motifs.oddities(mol, '[cH;$(c1ccccc1):1]', atom), 0)

    def test_small_compounds_first(self):
        # Compounds of twelve heavy atoms sit at the median and quartiles and in CDCl3; the
        # examples are the ones of at most SIMPLE_ATOMS, and the smallest (the parent) is one.
        big = [('CCCCCCCCC(=O)O[CH3:1]', 3.66, 'CDCl3'), ('CCCCCCCC(=O)O[CH3:1]', 3.60, 'CDCl3'),
               ('CCCCCC(C)C(=O)O[CH3:1]', 3.70, 'CDCl3'), ('CCCCCCCCCO[CH3:1]', 3.62, 'CDCl3')]
        small = [('CO[CH3:1]', 3.24, ''), ('CCC(=O)O[CH3:1]', 3.67, ''), ('CCCCC(=O)O[CH3:1]', 3.66, ''),
                 ('CC(C)(C)O[CH3:1]', 3.20, ''), ('O=C(O[CH3:1])c1ccccc1', 3.90, '')]
        vs = values(spectra(big + small))
        chosen = nmr_motifs.examples(vs, nmr_motifs.summary(vs), '[CH3;X4:1][OX2]')
        sizes = [r.mol.GetNumAtoms() for _, r, _ in chosen]
        self.assertEqual(len(chosen), 3)
        self.assertLessEqual(max(sizes), nmr_motifs.SIMPLE_ATOMS)
        self.assertIn('COC', {r.smiles for _, r, _ in chosen})


class ShippedExamples(unittest.TestCase):
    def test_charts_that_drew_special_series(self):
        # The committed charts, as the page shows them. These charts drew phosphorus esters,
        # orthoesters, a diaziridine, a ketene, an ynamine or a thiocyanate while everyday
        # compounds of their motif were in the data.
        charts = {('1H', 'CH3–O (methoxy)'), ('13C', 'CH3–O (methoxy)'), ('1H', 'CH3–OR (ether)'),
                  ('13C', 'CH3–OR (ether)'), ('13C', 'Aromatic C'), ('13C', 'C≡C (alkyne)'),
                  ('1H', 'Ar–H (benzene ring)')}
        listed = motifs()
        seen = set()
        for nucleus, table in (('1H', 'RMN1Hspectro'), ('13C', 'RMN13Cspectro')):
            with open(os.path.join(ROOT, 'data', 'spectro', table + '.csv'), encoding='utf-8', newline='') as f:
                marks = [r for r in csv.DictReader(f) if r['kind'] == 'shift' and 'nmrshiftdb2' in r['sources']
                         and (nucleus, r['motif']) in charts]
            for r in marks:
                seen.add((nucleus, r['motif']))
                mol, atom = meant_atom(r['label'].rsplit(' (', 1)[0])
                with self.subTest(chart=r['motif'], example=r['label']):
                    self.assertNotIn('P', {a.GetSymbol() for a in mol.GetAtoms()})
                    self.assertEqual(nmr_motifs.oddities(mol, listed[(nucleus, r['motif'])]['smarts'], atom), 0)
        self.assertEqual(seen, charts)

if __name__ == '__main__':
    unittest.main()
