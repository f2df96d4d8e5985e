#!/usr/bin/python3
"""Measured NMR group shifts for the proton and carbon chart lists.

Reads the motif list data/spectro/nmr-motifs.csv (one SMARTS per list entry, the atom meant
carrying atom map number 1) and the NMRShiftDB2 subset file (structures with atom-tied
shifts; path in NMRSHIFTDB2_SUBSET, default the shared sources folder), matches every motif
with RDKit, and writes the entries' chart lines into data/spectro/RMN1Hspectro.csv and
RMN13Cspectro.csv:
  - kind `measured`: the 5 to 95 % range of the matched shifts, its label stating median and
    count;
  - kind `shift`: up to three small example compounds from the data, as marks;
and keeps the hand-typed lines of each entry (textbook ranges and single measured shifts
from the literature), which are recognised by not citing the database. Entries are put in
the order of the motif file. Then spectro.py numbers the lists and writes the tables.

Left out before any statistic: carbons that the subset's authors flagged as experiment-DFT
outliers, and single outliers of a motif (more than three interquartile ranges beyond the
quartiles; misassignments in the source). A motif is taken only with at least 10 shifts from
at least 5 compounds after that, and only if its range lies on the chart's scale.

The script also recomputes the 18 motifs of nmr_motif_check.csv (counts, median, 5 and 95 %
quantiles, minimum and maximum, flagged carbons left out, nothing else) and stops on any
difference: the file was computed independently from the same data.

Run: /usr/bin/python3 data/tools/nmr_motifs.py   (from the repository root; needs python3-rdkit)
"""
import csv
import os
import sys

from rdkit import Chem, RDLogger

import spectro

RDLogger.DisableLog('rdApp.*')

HERE = os.path.dirname(os.path.abspath(__file__))
SPECTRO = spectro.SPECTRO
SUBSET = os.environ.get('NMRSHIFTDB2_SUBSET', '/work/shared/sources/nmr/nmrshiftdb2-subset-shifts.csv')
CHECK = os.path.join(HERE, 'nmr_motif_check.csv')

# Source codes every measured line cites (sources.csv): the database and its paper, and
# the paper whose subset of records the file holds.
DB_SOURCES = 'nmrshiftdb2;Magn. Reson. Chem. 2015, 53, 582'
SCALE = {'1H': 15.0, '13C': 230.0}
DIGITS = {'1H': 2, '13C': 1}
MIN_SHIFTS, MIN_COMPOUNDS = 10, 5
FENCE = 3.0                              # interquartile ranges beyond the quartiles
MIN_SPREAD = {'1H': 0.1, '13C': 1.0}     # floor of the interquartile range for the fence
EXAMPLE_ATOMS, EXAMPLE_SMILES = 12, 18   # small enough for the chart's label column
TABLE = {'1H': 'RMN1Hspectro', '13C': 'RMN13Cspectro'}
SOLVENTS = [('CDCl3', 'CDCl3'), ('DMSO', 'DMSO-d6'), ('D2O', 'D2O'), ('CD3OD', 'CD3OD'),
            ('Methanol', 'CD3OD'), ('Acetone', 'acetone-d6'), ('C6D6', 'C6D6'), ('Benzene', 'C6D6'),
            ('CD3CN', 'CD3CN'), ('Acetonitrile', 'CD3CN'), ('Pyridine', 'pyridine-d5'),
            ('THF', 'THF-d8'), ('CD2Cl2', 'CD2Cl2'), ('Dichloromethane', 'CD2Cl2')]


def fail(msg):
    sys.exit('nmr_motifs.py: ' + msg)


def quantile(xs, p):
    """Linear interpolation between order statistics (xs sorted)."""
    h = (len(xs) - 1) * p
    i = int(h)
    return xs[i] if i + 1 >= len(xs) else xs[i] + (h - i) * (xs[i + 1] - xs[i])


def solvent(text):
    for key, short in SOLVENTS:
        if key.lower() in text.lower():
            return short
    return text


class Record:
    __slots__ = ('id', 'nucleus', 'solvent', 'mol', 'smiles', 'shifts', 'flagged')


def load(path):
    """One record per spectrum: the molecule and its shifts by atom index."""
    records = []
    with open(path, encoding='utf-8', newline='') as f:
        for row in csv.DictReader(f):
            r = Record()
            r.id, r.nucleus, r.solvent = row['nmrshiftdb2_id'], row['nucleus'], solvent(row['solvent'])
            r.mol = Chem.MolFromSmiles(row['smiles_mapped'])
            if r.mol is None:
                fail(f'record {r.id}: SMILES not read')
            r.smiles = plain_smiles(r.mol)
            index = {a.GetAtomMapNum(): a.GetIdx() for a in r.mol.GetAtoms()}
            r.shifts = {}
            for pair in row['shifts'].split(';'):
                k, v = pair.split(':')
                r.shifts.setdefault(index[int(k)], []).append(float(v))
            r.flagged = {index[int(p.split(':')[0])] for p in row['dft_outliers'].split(';') if p}
            records.append(r)
    return records


def pattern(smarts):
    p = Chem.MolFromSmarts(smarts)
    if p is None:
        fail(f'SMARTS not read: {smarts}')
    meant = [a.GetIdx() for a in p.GetAtoms() if a.GetAtomMapNum() == 1]
    if len(meant) != 1:
        fail(f'SMARTS must mark exactly one atom with :1: {smarts}')
    return p, meant[0]


def matches(records, nucleus, smarts, hydrogens=None):
    """(shift, record, atom index) of every assigned atom the motif's marked atom falls on."""
    p, meant = pattern(smarts)
    out = []
    for r in records:
        if r.nucleus != nucleus:
            continue
        atoms = {m[meant] for m in r.mol.GetSubstructMatches(p, uniquify=False, maxMatches=100000)}
        for a in sorted(atoms):
            if a not in r.shifts or a in r.flagged:
                continue
            if hydrogens is not None and r.mol.GetAtomWithIdx(a).GetTotalNumHs() != hydrogens:
                continue
            out.extend((v, r, a) for v in r.shifts[a])
    return out


def without_outliers(values, nucleus):
    xs = sorted(v[0] for v in values)
    if len(xs) < 4:
        return values
    q1, q3 = quantile(xs, 0.25), quantile(xs, 0.75)
    reach = FENCE * max(q3 - q1, MIN_SPREAD[nucleus])
    return [v for v in values if q1 - reach <= v[0] <= q3 + reach]


def summary(values):
    xs = sorted(v[0] for v in values)
    return {'n': len(xs), 'compounds': len({v[1].id for v in values}), 'median': quantile(xs, 0.5),
            'p05': quantile(xs, 0.05), 'p95': quantile(xs, 0.95), 'min': xs[0], 'max': xs[-1]}


def plain_smiles(mol):
    m = Chem.Mol(mol)
    for a in m.GetAtoms():
        a.SetAtomMapNum(0)
    return Chem.MolToSmiles(m, isomericSmiles=False)


def examples(values, s):
    """Small compounds near the quartiles and the median, CDCl3 spectra first, one per
    compound, all inside the 5-95 % range."""
    pool = [v for v in values if s['p05'] <= v[0] <= s['p95'] and v[1].mol.GetNumAtoms() <= EXAMPLE_ATOMS
            and len(v[1].smiles) <= EXAMPLE_SMILES]
    xs = sorted(v[0] for v in values)
    chosen, ids = [], set()
    for p in (0.5, 0.25, 0.75):
        target = quantile(xs, p)
        best = sorted((v for v in pool if v[1].id not in ids),
                      key=lambda v: (v[1].solvent != 'CDCl3', round(abs(v[0] - target), 3),
                                     v[1].mol.GetNumAtoms(), int(v[1].id), v[0]))
        if best:
            chosen.append(best[0])
            ids.add(best[0][1].id)
    return sorted(chosen, key=lambda v: -v[0])


def fmt(x, nucleus):
    return f'{x:.{DIGITS[nucleus]}f}'


def measured_lines(motif, records):
    nucleus = motif['nucleus']
    h = int(motif['h']) if motif['h'] else None
    values = without_outliers(matches(records, nucleus, motif['smarts'], h), nucleus)
    if not values:
        fail(f'{motif["motif"]}: no shift matched')
    s = summary(values)
    where = f'{nucleus} {motif["motif"]!r}'
    if s['n'] < MIN_SHIFTS or s['compounds'] < MIN_COMPOUNDS:
        fail(f'{where}: {s["n"]} shifts from {s["compounds"]} compounds, fewer than '
             f'{MIN_SHIFTS} from {MIN_COMPOUNDS}')
    lo, hi = round(s['p05'], DIGITS[nucleus]), round(s['p95'], DIGITS[nucleus])
    if not (0 <= lo <= hi <= SCALE[nucleus]):
        fail(f'{where}: 5-95 % range {lo}..{hi} leaves the chart scale')
    label = (f'NMRShiftDB2 5–95 %: median {fmt(s["median"], nucleus)}, {s["n"]} shifts, '
             f'{s["compounds"]} compounds')
    lines = [['measured', label, fmt(lo, nucleus), fmt(hi, nucleus), DB_SOURCES]]
    for v, r, _ in examples(values, s):
        text = f'{r.smiles} ({r.solvent + ", " if r.solvent else ""}{r.id})'
        lines.append(['shift', text, fmt(v, nucleus), fmt(v, nucleus), DB_SOURCES])
    return lines


def check(records, rows):
    """The independent motif check (the rows of nmr_motif_check.csv) must come out as written."""
    for row in rows:
        s = summary(matches(records, row['nucleus'], row['marked']))
        for key, col in (('n', 'n_shifts'), ('compounds', 'n_compounds')):
            if s[key] != int(row[col]):
                fail(f'check {row["motif"]!r}: {key} {s[key]}, the check file has {row[col]}')
        for key, col in (('median', 'median_ppm'), ('p05', 'p05_ppm'), ('p95', 'p95_ppm'),
                         ('min', 'min_ppm'), ('max', 'max_ppm')):
            if abs(s[key] - float(row[col])) > 0.006:
                fail(f'check {row["motif"]!r}: {key} {s[key]:.3f}, the check file has {row[col]}')


def read_csv(path):
    with open(path, encoding='utf-8', newline='') as f:
        return list(csv.DictReader(f))


def main():
    motifs = read_csv(os.path.join(SPECTRO, 'nmr-motifs.csv'))
    records = load(SUBSET)
    checks = read_csv(CHECK)
    check(records, checks)
    check_smarts = {(r['nucleus'], r['marked']) for r in checks}
    listed = {(m['nucleus'], m['smarts']) for m in motifs}
    if not check_smarts <= listed:
        fail('motifs of the check missing from the motif list: %s' % sorted(check_smarts - listed))
    for nucleus, name in TABLE.items():
        path = os.path.join(SPECTRO, name + '.csv')
        old = read_csv(path)
        typed = {}
        for r in old:
            if r['class'] and 'nmrshiftdb2' not in r['sources'].split(';'):
                typed.setdefault(r['motif'], []).append(r)
        mine = [m for m in motifs if m['nucleus'] == nucleus]
        names = [m['motif'] for m in mine]
        if len(set(names)) != len(names):
            fail(f'{nucleus}: a motif name is listed twice')
        lost = set(typed) - set(names)
        if lost:
            fail(f'{name}: typed entries missing from the motif list: {sorted(lost)}')
        overview = [[r[c] for c in spectro.NMR_HEADER] for r in old if not r['class']]
        out = []
        for m in mine:
            for r in typed.get(m['motif'], []):
                if r['class'] != m['class']:
                    fail(f'{m["motif"]!r}: typed lines in class {r["class"]!r}, motif list {m["class"]!r}')
                out.append(['', '', m['motif'], m['class'], r['kind'], r['label'], r['low'], r['high'], r['sources']])
            if m['smarts']:
                out.extend(['', '', m['motif'], m['class']] + ln for ln in measured_lines(m, records))
            elif m['motif'] not in typed:
                fail(f'{m["motif"]!r}: neither a SMARTS nor typed lines')
        spectro.write(path, spectro.NMR_HEADER, overview + out)
        print(f'{name}: {len(mine)} motifs, {sum(1 for m in mine if m["smarts"])} with measured shifts')
    print(f'motif check: {len(checks)} motifs as in {os.path.basename(CHECK)}')
    spectro.main()


if __name__ == '__main__':
    main()
