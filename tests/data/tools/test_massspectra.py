"""How massspectra.py picks one record among a compound's records, on small made-up sets."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'data', 'tools'))

import massspectra  # noqa: E402
from rdkit import Chem  # noqa: E402

# Ethylbenzene's two records in the extract: the first lost its molecular ion m/z 106.
NO_M = '91(100) 65(11) 51(11) 78(8) 92(8) 39(7) 50(5) 63(5) 105(5) 79(4)'
WITH_M = '91(100) 106(33) 51(9) 65(8) 77(8) 92(7) 105(6) 78(6) 39(5) 79(4)'
# WITH_M with its weakest peaks at 1 %: a whole list, but a thinner one.
THIN = '91(100) 106(33) 51(9) 65(8) 77(8) 92(7) 105(6) 107(3) 78(1) 39(1)'
# WITH_M with the molecular ion at 3 %, too weak to say another record lost it.
WEAK_M = '91(100) 51(9) 65(8) 77(8) 92(7) 105(6) 78(6) 39(5) 79(4) 106(3)'


def record(accession, peaks, licence='CC BY-NC-SA', energy='70 eV'):
    return {'accession': accession, 'formula': 'C8H10', 'licence': licence,
            'ionization_energy': energy, 'top10': peaks}


class Choice(unittest.TestCase):
    def choose(self, records):
        return massspectra.choose('ethylbenzene', Chem.MolFromSmiles('CCc1ccccc1'), records, {})

    def test_chosen_record(self):
        cases = [
            # (what, records, accession chosen, accession dropped or None)
            ('a lost molecular ion loses, even under a more open licence',
             [record('A', NO_M, 'CC BY'), record('B', WITH_M)], 'B', 'A'),
            ('a lost molecular ion loses to a record with no stated energy',
             [record('A', NO_M), record('B', WITH_M, 'CC BY', '')], 'B', 'A'),
            ('the fuller peak list before the more open licence',
             [record('A', THIN, 'CC BY'), record('B', WITH_M)], 'B', None),
            ('a molecular ion under 5 % ranks a record first but drops none without it',
             [record('A', NO_M, 'CC BY'), record('B', WEAK_M)], 'B', None),
            ('no stated energy and no more open licence: the 70 eV record first',
             [record('A', WEAK_M, energy=''), record('B', NO_M)], 'B', None),
        ]
        for what, records, chosen, lost in cases:
            with self.subTest(what):
                taken, agreeing, dropped = self.choose(records)
                self.assertEqual(taken['accession'], chosen)
                if lost:
                    self.assertIn('no molecular ion m/z 106', dropped.get(lost, ''))
                    self.assertNotIn(lost, [r['accession'] for r in agreeing])
                else:
                    self.assertEqual(dropped, {})


class WholeSpectrum(unittest.TestCase):
    def faults(self, smiles, formula, peaks):
        mol = Chem.MolFromSmiles(smiles)
        r = {'accession': 'A', 'formula': formula, 'ionization_energy': '70 eV', 'top10': peaks}
        return massspectra.record_faults(r, mol, massspectra.structure_counts(mol))

    def test_short_lists(self):
        cases = [
            # (what, SMILES, formula, peaks, partial?)
            ("vinyl acetate's four peaks", 'C=COC(C)=O', 'C4H6O2', '43(100) 86(11) 42(6) 44(3)', True),
            ('seven peaks down to 1 %', 'COC(OC)OC', 'C4H10O3',
             '75(100) 47(22) 76(4) 105(3) 45(2) 60(2) 43(1)', True),
            ('ten peaks, the last at 1 %', 'CC#N', 'C2H3N',
             '41(100) 40(53) 39(18) 38(11) 14(6) 42(3) 12(2) 13(1) 26(1) 27(1)', False),
            ('water gives fewer than ten ions', 'O', 'H2O', '18(100) 17(21) 16(1)', False),
        ]
        for what, smiles, formula, peaks, partial in cases:
            with self.subTest(what):
                found = any('not a whole spectrum' in f for f in self.faults(smiles, formula, peaks))
                self.assertEqual(found, partial)


if __name__ == '__main__':
    unittest.main()
