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


def records_of(*peak_lists, energy='70 eV'):
    """Records named A, B, ... with the given peak lists."""
    return [{'accession': chr(ord('A') + k), 'formula': '', 'licence': 'CC BY-NC-SA',
             'ionization_energy': energy, 'top10': peaks} for k, peaks in enumerate(peak_lists)]


class AmongAgreeingRecords(unittest.TestCase):
    """Records that agree in shape but not in detail, taken from the extract (accessions in
    the comments); the formula is filled in from the structure."""

    def choose(self, smiles, records):
        mol = Chem.MolFromSmiles(smiles)
        formula = massspectra.CalcMolFormula(mol)
        for r in records:
            r['formula'] = formula
        return massspectra.choose(smiles, mol, records, {})

    def test_chosen_record(self):
        cases = [
            # (what, SMILES, peak lists, accession chosen or None, dropped accession, its reason)
            ('isopentane: 56-58 written for 55-57 (JP005856 against JP010755)', 'CCC(C)C',
             ['43(100) 42(91) 41(67) 58(62) 29(38) 27(29) 57(21) 39(18) 72(11) 56(5)',
              '43(100) 42(88) 41(71) 57(58) 29(37) 27(27) 56(20) 72(9) 55(5) 44(4)'],
             'B', 'A', 'one mass off'),
            ('1-methylnaphthalene: 43, 57, 69 in none of three other records (JP001585)', 'Cc1cccc2ccccc12',
             ['142(100) 141(92) 115(36) 70(19) 140(17) 71(16) 43(16) 57(14) 69(13) 143(12)',
              '142(100) 141(77) 115(41) 63(14) 143(11) 139(10) 39(10) 51(8) 71(8) 58(7)',
              '142(100) 141(69) 115(21) 143(12) 139(8) 71(7) 63(6) 57.5(6) 140(5) 39(4)',
              '142(100) 115(25) 143(12) 71(10) 139(10) 141(7) 57.5(7) 63(7) 70(5) 39(4)'],
             'B', 'A', 'in no other 70 eV record'),
            ('triethyl phosphate: a scan from m/z 81 loses, its molecular ion drops nothing (JP003246)',
             'CCOP(=O)(OCC)OCC',
             ['155(100) 99(95) 127(82) 81(71) 109(67) 82(55) 125(34) 182(28) 111(27) 138(27)',
              '155(100) 99(91) 127(59) 81(46) 109(36) 29(35) 82(33) 45(22) 27(21) 125(17)'],
             'B', None, None),
            ('cyclopentene: the record that lists 41 (15 %) before the one that lost it (JP006780, JP005996)',
             'C1=CCCC1',
             ['67(100) 68(41) 39(25) 53(20) 40(12) 27(8) 42(7) 65(5) 38(5) 28(3)',
              '67(100) 68(43) 39(22) 53(20) 41(15) 40(13) 42(8) 27(7) 65(6) 66(5)'],
             'B', None, None),
            ('40 in one record, 41 in the other: nothing tells which is right, both stay '
             '(N-methyl-2-pyrrolidone JP004940, JP008824)', 'CN1CCCC1=O',
             ['99(100) 98(69) 44(65) 42(52) 40(39) 43(17) 71(11) 70(8) 56(7) 100(6)',
              '99(100) 98(71) 44(68) 42(43) 41(33) 43(15) 71(13) 70(10) 39(9) 100(9)'],
             'A', None, None),
            ('propylene oxide: air (28, 32, 14) in its only record (JP003535)', 'CC1CO1',
             ['43(100) 28(50) 58(22) 15(22) 32(13) 14(11) 27(10) 42(8) 26(5) 38(3)'],
             None, 'A', 'ratio of air'),
        ]
        for what, smiles, lists, chosen, lost, reason in cases:
            with self.subTest(what):
                taken, agreeing, dropped = self.choose(smiles, records_of(*lists))
                self.assertEqual(taken['accession'] if taken else None, chosen)
                if lost:
                    self.assertIn(reason, dropped.get(lost, ''))
                else:
                    self.assertEqual([a for a in dropped if a in 'AB'], [])

    def test_one_mass_off(self):
        peaks = massspectra.witness_peaks
        # Hexane's JP002348 wrote 41 as 40 (45 %), against JP009416's 41 at 89 % and no 40.
        hexane = peaks('57(100) 41(89) 43(77) 29(61) 56(54) 27(53) 42(40) 39(27) 86(16) 55(8)')
        fault = massspectra.one_mass_off(peaks('57(100) 43(59) 56(46) 40(45) 42(30) 86(20) 71(8) 55(6) 58(5)'),
                                         [hexane])
        self.assertTrue(fault and fault.startswith('m/z 40 (45)'), fault)
        # A peak beside a weak neighbour (under 10 %) says nothing.
        self.assertIsNone(massspectra.one_mass_off(peaks('44(100) 57(10) 86(34)'), [peaks('44(100) 58(7) 86(44)')]))

    def test_foreign_peaks_need_two_witnesses(self):
        # With one other record, a peak only one lists is a word against a word.
        spectrum = massspectra.witness_peaks('142(100) 141(92) 43(16) 57(14) 69(13) 115(10)')
        one = [massspectra.witness_peaks('142(100) 141(77) 115(41) 63(14) 39(10) 58(7)')]
        self.assertEqual(massspectra.foreign_peaks(spectrum, one), [])
        self.assertEqual(massspectra.foreign_peaks(spectrum, one * 2), [(43, 16), (57, 14), (69, 13)])
        # Two foreign peaks are not yet another compound.
        self.assertEqual(massspectra.foreign_peaks(spectrum[:-2] + [(115, 10)], one * 2), [])


if __name__ == '__main__':
    unittest.main()
