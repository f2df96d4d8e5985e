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
outliers, the shifts nmr_misassigned.csv lists (each with the reason it cannot be the atom's
shift), and single outliers of a motif (more than three interquartile ranges beyond the
quartiles; misassignments in the source). No scaffold may then carry more than a third of a
bar: a series of related compounds from one paper would otherwise set it. A bar needs at
least 10 shifts from at least 8 compounds; an entry with fewer keeps its typed lines and its
examples, and its range must lie on the chart's scale. O-H and N-H entries also get a bar of
their own for CDCl3 and for DMSO-d6 where that solvent alone reaches the same counts.

The script also recomputes the 18 motifs of nmr_motif_check.csv (counts, median, 5 and 95 %
quantiles, minimum and maximum, flagged carbons left out, nothing else) and stops on any
difference: the file was computed independently from the same data.

Run: /usr/bin/python3 data/tools/nmr_motifs.py   (from the repository root; needs python3-rdkit)
"""
import csv
import functools
import os
import sys

from rdkit import Chem, RDLogger
from rdkit.Chem.Scaffolds import MurckoScaffold

import spectro

RDLogger.DisableLog('rdApp.*')

HERE = os.path.dirname(os.path.abspath(__file__))
SPECTRO = spectro.SPECTRO
SUBSET = os.environ.get('NMRSHIFTDB2_SUBSET', '/work/shared/sources/nmr/nmrshiftdb2-subset-shifts.csv')
CHECK = os.path.join(HERE, 'nmr_motif_check.csv')
MISASSIGNED = os.path.join(HERE, 'nmr_misassigned.csv')

# Source codes every measured line cites (sources.csv): the database and its paper, and
# the paper whose subset of records the file holds.
DB_SOURCES = 'nmrshiftdb2;Magn. Reson. Chem. 2015, 53, 582'
SCALE = {'1H': 15.0, '13C': 230.0}
DIGITS = {'1H': 2, '13C': 1}
MIN_SHIFTS, MIN_COMPOUNDS = 10, 8
FAMILY_SHARE = 3                         # one scaffold gives at most 1/3 of a bar
FENCE = 3.0                              # interquartile ranges beyond the quartiles
MIN_SPREAD = {'1H': 0.1, '13C': 1.0}     # floor of the interquartile range for the fence
EXAMPLE_ATOMS, EXAMPLE_SMILES = 12, 18   # small enough for the chart's label column
SIMPLE_ATOMS = 10                        # examples beyond the parent: this many heavy atoms at most, where the data allow
COMMON_ELEMENTS = {'C', 'H', 'N', 'O', 'S', 'F', 'Cl', 'Br', 'I'}
# Strained or reactive groups, and special series (orthoesters, acetals), that make a poor
# example of a motif that does not name them.
ODD_GROUPS = [(name, Chem.MolFromSmarts(sm)) for name, sm in [
    ('three-membered heterocycle (aziridine, diaziridine, epoxide)', '[r3;!#6]'),
    ('cyclopropene', '[r3]=[r3]'),
    ('cumulated double bonds (ketene, ketenimine, allene, isocyanate, isothiocyanate)', '[#6X2](=*)=*'),
    ('heteroatom on a triple bond (ynamine, ynol ether, cyanamide, cyanate, thiocyanate)', '[!#6;!#1]-[#6]#*'),
    ('azide, diazo, diazonium', '[$([#7]=[#7+]=[#7-]),$([#6]=[#7+]=[#7-]),$([#7+]#[#7])]'),
    ('peroxide', '[OX2][OX2]'),
    ('nitroso, N-nitroso', '[#6,#7]-[NX2]=O'),
    ('acyl or sulfonyl halide', '[$([CX3](=O)[Cl,Br,I]),$([SX4](=O)(=O)[Cl,Br,I])]'),
    ('orthoester, acyclic acetal', '[CX4;!R]([OX2])[OX2]'),
    ('alpha-halo ether or amine', '[CX4]([OX2,NX3])[Cl,Br,I]'),
]]
TABLE = {'1H': 'RMN1Hspectro', '13C': 'RMN13Cspectro'}
SOLVENTS = [('CDCl3', 'CDCl3'), ('DMSO', 'DMSO-d6'), ('D2O', 'D2O'), ('CD3OD', 'CD3OD'),
            ('Methanol', 'CD3OD'), ('Acetone', 'acetone-d6'), ('C6D6', 'C6D6'), ('Benzene', 'C6D6'),
            ('CD3CN', 'CD3CN'), ('Acetonitrile', 'CD3CN'), ('Pyridine', 'pyridine-d5'),
            ('THF', 'THF-d8'), ('CD2Cl2', 'CD2Cl2'), ('Dichloromethane', 'CD2Cl2')]
# Exchangeable protons move with solvent and concentration; these get a bar per solvent.
SOLVENT_CLASSES = {'O–H', 'N–H'}
SOLVENT_BARS = ('CDCl3', 'DMSO-d6')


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
    __slots__ = ('id', 'nucleus', 'solvent', 'mol', 'smiles', 'shifts', 'flagged', 'family')


def family(mol, rid):
    """The ring scaffold (Bemis-Murcko) of a compound; an acyclic compound is a family of its own."""
    scaffold = MurckoScaffold.MurckoScaffoldSmiles(mol=mol)
    return scaffold or 'acyclic ' + rid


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
            r.family = family(Chem.MolFromSmiles(r.smiles), r.id)
            index = {a.GetAtomMapNum(): a.GetIdx() for a in r.mol.GetAtoms()}
            r.shifts = {}
            for pair in row['shifts'].split(';'):
                k, v = pair.split(':')
                r.shifts.setdefault(index[int(k)], []).append(float(v))
            r.flagged = {index[int(p.split(':')[0])] for p in row['dft_outliers'].split(';') if p}
            records.append(r)
    return records


def drop_misassigned(records, misassigned):
    """Takes out the listed shifts ((id, nucleus, atom map number, shift) tuples); stops on
    one the records do not hold."""
    left = set(misassigned)
    for r in records:
        for a, vs in r.shifts.items():
            key = r.mol.GetAtomWithIdx(a).GetAtomMapNum()
            for v in list(vs):
                if (r.id, r.nucleus, key, v) in left:
                    vs.remove(v)
                    left.discard((r.id, r.nucleus, key, v))
    if left:
        fail(f'misassigned shifts not in the subset: {sorted(left)}')


@functools.lru_cache(maxsize=None)
def pattern(smarts):
    p = Chem.MolFromSmarts(smarts)
    if p is None:
        fail(f'SMARTS not read: {smarts}')
    meant = [a.GetIdx() for a in p.GetAtoms() if a.GetAtomMapNum() == 1]
    if len(meant) != 1:
        fail(f'SMARTS must mark exactly one atom with :1: {smarts}')
    return p, meant[0]


def motif_atoms(mol, smarts, hydrogens=None):
    """Indices of the atoms of mol that the motif's marked atom falls on, carrying the given
    number of hydrogens (any number for None)."""
    p, meant = pattern(smarts)
    atoms = {m[meant] for m in mol.GetSubstructMatches(p, uniquify=False, maxMatches=100000)}
    return sorted(a for a in atoms
                  if hydrogens is None or mol.GetAtomWithIdx(a).GetTotalNumHs() == hydrogens)


def matches(records, nucleus, smarts, hydrogens=None):
    """(shift, record, atom index) of every assigned atom the motif's marked atom falls on."""
    out = []
    for r in records:
        if r.nucleus != nucleus:
            continue
        for a in motif_atoms(r.mol, smarts, hydrogens):
            if a not in r.shifts or a in r.flagged:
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


def capped(values):
    """At most a third of the shifts from one scaffold: a family over its share keeps shifts
    spread evenly over its own sorted values, so its spread stays and its weight goes."""
    families = {}
    for v in values:
        families.setdefault(v[1].family, []).append(v)
    allowed = {k: len(vs) for k, vs in families.items()}
    total, changed = len(values), True
    while changed:
        changed = False
        for k in sorted(allowed, key=lambda k: -allowed[k])[:FAMILY_SHARE]:
            limit = max(1, (total - allowed[k]) // (FAMILY_SHARE - 1))
            if allowed[k] > limit:
                total -= allowed[k] - limit
                allowed[k], changed = limit, True
    kept = []
    for k, vs in families.items():
        vs = sorted(vs, key=lambda v: (v[0], int(v[1].id), v[2]))
        n = allowed[k]
        if n == len(vs):
            kept.extend(vs)
        else:
            kept.extend(vs[round(i * (len(vs) - 1) / (n - 1)) if n > 1 else len(vs) // 2] for i in range(n))
    return sorted(kept, key=lambda v: (v[0], int(v[1].id), v[2]))


def summary(values):
    xs = sorted(v[0] for v in values)
    return {'n': len(xs), 'compounds': len({v[1].id for v in values}), 'median': quantile(xs, 0.5),
            'p05': quantile(xs, 0.05), 'p95': quantile(xs, 0.95), 'min': xs[0], 'max': xs[-1]}


def plain_smiles(mol, marked=None):
    """SMILES of the compound with no map numbers but map number 1 on the atom marked, if any."""
    m = Chem.Mol(mol)
    for a in m.GetAtoms():
        a.SetAtomMapNum(1 if a.GetIdx() == marked else 0)
    return Chem.MolToSmiles(m, isomericSmiles=False)


def needed_atoms(mol, smarts, atom):
    """The atoms of every match of the motif that puts its marked atom on atom."""
    p, meant = pattern(smarts)
    return {i for m in mol.GetSubstructMatches(p, uniquify=False, maxMatches=1000) if m[meant] == atom
            for i in m}


def oddities(mol, smarts, atom):
    """How many uncommon features a compound carries beyond what the motif itself names: an
    element other than C, H, N, O, S and the halogens, or a strained or reactive group not
    wholly inside a match of the motif. An example should show the motif in an everyday
    compound, not in a special series."""
    needed = needed_atoms(mol, smarts, atom)
    odd = sum(1 for a in mol.GetAtoms() if a.GetSymbol() not in COMMON_ELEMENTS and a.GetIdx() not in needed)
    for _, group in ODD_GROUPS:
        odd += sum(1 for m in mol.GetSubstructMatches(group) if not set(m) <= needed)
    return odd


def examples(values, s, smarts, small=True):
    """Up to three compounds to draw under the bar, one per compound. Everyday compounds
    first: those without an uncommon element or group, then the smallest of them (the parent
    compound, where the data hold it), then at most SIMPLE_ATOMS heavy atoms near the lower
    and the upper quartile, CDCl3 spectra first at equal distance. Small ones inside the
    5-95 % range, or else any."""
    lo, hi = (s['p05'], s['p95']) if small else (s['min'], s['max'])
    pool = [v for v in values if lo <= v[0] <= hi and (not small or (
            v[1].mol.GetNumAtoms() <= EXAMPLE_ATOMS and len(v[1].smiles) <= EXAMPLE_SMILES))]
    if not pool:
        return []
    odd = {(v[1].id, v[2]): oddities(v[1].mol, smarts, v[2]) for v in pool}
    fewest = min(odd.values())
    pool = [v for v in pool if odd[(v[1].id, v[2])] == fewest]
    xs = sorted(v[0] for v in values)
    median = quantile(xs, 0.5)
    parent = min(pool, key=lambda v: (v[1].mol.GetNumAtoms(), round(abs(v[0] - median), 3),
                                      v[1].solvent != 'CDCl3', int(v[1].id), v[0]))
    chosen, ids = [parent], {parent[1].id}
    for p in (0.25, 0.75):
        target = quantile(xs, p)
        best = sorted((v for v in pool if v[1].id not in ids),
                      key=lambda v: (v[1].mol.GetNumAtoms() > SIMPLE_ATOMS, round(abs(v[0] - target), 3),
                                     v[1].solvent != 'CDCl3', v[1].mol.GetNumAtoms(), int(v[1].id), v[0]))
        if best:
            chosen.append(best[0])
            ids.add(best[0][1].id)
    return sorted(chosen, key=lambda v: -v[0])


def fmt(x, nucleus):
    return f'{x:.{DIGITS[nucleus]}f}'


def bar(values, nucleus, where, solvent=None):
    """The measured line of a set of shifts, None when too few; solvent names the one solvent
    the shifts were all measured in, '' a pool of every solvent."""
    s = summary(values) if values else None  # one solvent may have no shift at all
    if not (s and s['n'] >= MIN_SHIFTS and s['compounds'] >= MIN_COMPOUNDS):
        return None
    lo, hi = round(s['p05'], DIGITS[nucleus]), round(s['p95'], DIGITS[nucleus])
    if not (0 <= lo <= hi <= SCALE[nucleus]):
        fail(f'{where}: 5-95 % range {lo}..{hi} leaves the chart scale')
    head = 'NMRShiftDB2 5–95 %' + (f', {solvent}' if solvent else '')
    label = f'{head}: median {fmt(s["median"], nucleus)}, {s["n"]} shifts, {s["compounds"]} compounds'
    if solvent == '':
        unreported = sum(1 for v in values if not v[1].solvent) / len(values)
        label += f', solvents pooled ({round(100 * unreported)} % unreported)'
    return ['measured', label, fmt(lo, nucleus), fmt(hi, nucleus), DB_SOURCES]


def measured_lines(motif, records):
    """The entry's measured bars and example marks; without a bar (too few shifts) the
    examples alone."""
    nucleus = motif['nucleus']
    h = int(motif['h']) if motif['h'] else None
    values = capped(without_outliers(matches(records, nucleus, motif['smarts'], h), nucleus))
    if not values:
        fail(f'{motif["motif"]}: no shift matched')
    where = f'{nucleus} {motif["motif"]!r}'
    by_solvent = motif['class'] in SOLVENT_CLASSES
    bars = [bar(values, nucleus, where, '' if by_solvent else None)]
    if by_solvent and bars[0]:
        bars += [bar(capped([v for v in values if v[1].solvent == name]), nucleus, where, name)
                 for name in SOLVENT_BARS]
    lines = [b for b in bars if b]
    # Without a bar the few compounds measured are all the entry shows, whatever their size.
    for v, r, a in examples(values, summary(values), motif['smarts'], small=bool(lines)):
        text = f'{plain_smiles(r.mol, a)} ({r.solvent + ", " if r.solvent else ""}{r.id})'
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
    checks = read_csv(CHECK)
    records = load(SUBSET)
    # The check was computed from the subset as published, before any shift was taken out.
    check(records, checks)
    drop_misassigned(records, [(r['nmrshiftdb2_id'], r['nucleus'], int(r['atom']), float(r['shift']))
                               for r in read_csv(MISASSIGNED)])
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
            if not any(r[2] == m['motif'] for r in out):
                fail(f'{m["motif"]!r}: no line to show')
        spectro.write(path, spectro.NMR_HEADER, overview + out)
        bars = sum(1 for r in out if r[4] == 'measured')
        barred = len({r[2] for r in out if r[4] == 'measured'})
        print(f'{name}: {len(mine)} motifs, {sum(1 for m in mine if m["smarts"])} with a SMARTS, '
              f'{barred} with a measured bar ({bars} bars)')
    print(f'motif check: {len(checks)} motifs as in {os.path.basename(CHECK)}')
    spectro.main()


if __name__ == '__main__':
    main()
