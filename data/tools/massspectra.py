#!/usr/bin/python3
"""Writes data/tables/Masse.csv from MassBank's electron-ionisation records.

    /usr/bin/python3 data/tools/massspectra.py <ei-spectra.csv>

The source file holds one MassBank record a row (accession, name, formula, SMILES, licence,
ionisation energy, the ten most intense peaks as "m/z(intensity)"). Compounds are the shipped
solvents (data/solvents-smiles.csv), then the reagents and laboratory liquids of
data/massspectra-smiles.csv and, at its end, the GC and NMR standards; the first 200 with a
sound spectrum are taken. Records are found by structure (RDKit canonical SMILES, isotopes
kept), never by name.

Every record of a compound is checked on its own (energy, formula, molecular ion, isotope
clusters, ions the formula cannot give) and against the other records of the compound. A
spectrum is taken only from a record that passes and, where the compound has several
records, agrees with them. data/tools/massspectra_verdicts.csv holds the decisions made by
reading records (with the reason); a conflict the checks cannot settle stops the script
naming the compound and the records, so it is settled there and not by chance.

Writes data/tables/Masse.csv (rows sorted by name as the properties list sorts them) and
data/tools/massspectra_choice.csv (per row: the record taken, its licence, the records that
agree with it and those dropped, with the reason).

Needs python3-rdkit (structures) and python3-periodictable (isotope masses and abundances).
"""

import csv
import itertools
import math
import os
import re
import sys

import periodictable
from rdkit import Chem, RDLogger
from rdkit.Chem.rdMolDescriptors import CalcMolFormula

RDLogger.DisableLog('rdApp.*')

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
ROWS = 200
# Licences from the most to the least open: among agreeing records the most open is shipped.
LICENCE_RANK = {'CC BY': 0, 'CC BY-SA': 1, 'CC BY-NC-SA': 2}
# Intensities are whole per cent of the base peak, so every comparison allows for rounding.
ROUNDING = 1.5
# Two records of one compound agree when the spectra's cosine is at least this and each
# record's base peak is a main peak (at least half the base) of the other.
AGREEMENT = 0.90
MAIN_PEAK = 50
# Doubly charged ions are taken into account only for ions of the size of an aromatic ring
# (toluene's C7H7 2+ at m/z 45.5); a small ion such as m/z 18 is not C3 2+ but water.
DOUBLY_CHARGED = 76
# A molecular ion this strong (per cent of the base) in one record is not lost in noise.
MOLECULAR_ION = 5
# A peak this strong is one that every sound record of the compound lists among its ten.
CLEAR_PEAK = 10
# A record whose lowest m/z lies this far above a peak this strong in an agreeing record
# started its scan late: it says nothing of the ions below.
LATE_START = 20
STRONG_LOW = 20
# So many clear peaks that no other record of the compound lists are another compound's.
FOREIGN = 3
# Air let in with the sample: N2+ 28, O2+ 32 at a fifth to two fifths of it, N+ 14.
AIR = (28, 32, 14)
VALENCE = {'C': 4, 'Si': 4, 'N': 3, 'P': 3, 'O': 2, 'S': 2, 'F': 1, 'Cl': 1, 'Br': 1, 'I': 1}


class Stop(Exception):
    pass


def read_csv(path):
    with open(path, newline='', encoding='utf-8') as f:
        return list(csv.DictReader(f))


def canonical(smiles):
    """Canonical SMILES with isotopes but without stereochemistry: most records give no
    cis/trans or R/S, and the 70 eV spectra of such isomers are not told apart here."""
    mol = Chem.MolFromSmiles(smiles)
    if mol is None:
        return None
    Chem.RemoveStereochemistry(mol)
    return Chem.MolToSmiles(mol)


def formula_counts(text):
    counts = {}
    for symbol, n in re.findall(r'([A-Z][a-z]?)(\d*)', text):
        counts[symbol] = counts.get(symbol, 0) + (int(n) if n else 1)
    return counts


def structure_counts(mol):
    """Element counts of the structure, deuterium apart as 'D'."""
    counts = {}
    for atom in Chem.AddHs(mol).GetAtoms():
        symbol = atom.GetSymbol()
        if symbol == 'H' and atom.GetIsotope() == 2:
            symbol = 'D'
        counts[symbol] = counts.get(symbol, 0) + 1
    return counts


def isotopes(symbol):
    """(mass number, abundance fraction) of the stable isotopes, most abundant first."""
    if symbol == 'D':
        return [(2, 1.0)]
    element = getattr(periodictable, symbol)
    found = [(a, element[a].abundance / 100) for a in element.isotopes if element[a].abundance > 0]
    return sorted(found, key=lambda p: -p[1])


def nominal_mass(counts):
    return sum(isotopes(s)[0][0] * n for s, n in counts.items())


def isotope_pattern(counts, span=8):
    """Intensities of M, M+1, ... relative to M (the all-lightest-abundant ion)."""
    pattern = [1.0]
    for symbol, n in counts.items():
        iso = isotopes(symbol)
        base_mass, base_abundance = iso[0]
        single = [0.0] * (span + 1)
        for mass, abundance in iso:
            if 0 <= mass - base_mass <= span:
                single[mass - base_mass] = abundance / base_abundance
        for _ in range(n):
            out = [0.0] * (span + 1)
            for i, a in enumerate(pattern):
                for j, b in enumerate(single):
                    if a and b and i + j <= span:
                        out[i + j] += a * b
            pattern = out
    return pattern


def composition_masses(counts):
    """Every nominal ion mass a part of the molecule can have: a subset of its heavy atoms
    with no more hydrogens than the molecule has and than the atoms can carry (one more for
    a cation such as CH5+)."""
    heavy = [(s, n) for s, n in counts.items() if s not in ('H', 'D')]
    hydrogens = counts.get('H', 0)
    deuterium = counts.get('D', 0)
    masses = set()
    for take in itertools.product(*[range(n + 1) for _, n in heavy]):
        if not any(take):
            continue
        mass = sum(isotopes(s)[0][0] * k for (s, _), k in zip(heavy, take))
        room = 2 + sum((VALENCE.get(s, 4) - 2) * k for (s, _), k in zip(heavy, take)) + 1
        for h in range(min(hydrogens, room) + 1):
            for d in range(min(deuterium, room - h) + 1):
                masses.add(mass + h + 2 * d)
    return masses


def parse_peaks(text):
    peaks = []
    for item in text.split():
        m = re.fullmatch(r'(\d+(?:\.\d+)?)\((\d+)\)', item)
        if not m:
            raise Stop('unreadable peak %r' % item)
        mz = float(m.group(1))
        if abs(mz - round(mz)) > 0.3:
            return None, 'peak at m/z %s is not near a whole mass' % m.group(1)
        peaks.append((int(round(mz)), int(m.group(2))))
    return peaks, None


def cluster_faults(peaks, at, counts, label, weakest, full):
    """Compares the ions above `at` with the isotope pattern of `counts`."""
    faults = []
    spectrum = dict(peaks)
    main = spectrum.get(at)
    if main is None or main < 10:
        return faults
    pattern = isotope_pattern(counts)
    # A fragment's m+1 may be another ion with one hydrogen more, so only the molecular ion's
    # is held to the pattern.
    for k in ((1, 2, 4) if label == 'M+' else (2, 4)):
        expected = pattern[k] * main
        # The heavy isotopes of the ions just below add to the ion's own.
        most = sum(pattern[at + k - j] * spectrum.get(j, 0) for j in range(at + k - len(pattern) + 1, at + 1))
        seen = spectrum.get(at + k)
        if seen is None:
            if full and expected > weakest * 1.3 + ROUNDING:
                faults.append('%s: m/z %d missing (expected %.0f)' % (label, at + k, expected))
            continue
        # One hydrogen picked up by the molecule (self-protonation) may raise M+1 a little.
        high = most * 1.3 + ROUNDING + (0.1 * main if k == 1 and label == 'M+' else 0)
        low = expected * 0.7 - ROUNDING if k != 1 else -1
        if seen > high or seen < low:
            faults.append('%s: m/z %d at %d, isotopes give %.0f' % (label, at + k, seen, expected))
    return faults


def record_faults(record, mol, counts):
    """Everything wrong with one record on its own; an empty list is a sound record."""
    faults = []
    energy = record['ionization_energy']
    if energy not in ('70 eV', ''):
        faults.append('recorded at ' + energy)
    plain = dict(counts)
    plain['H'] = plain.get('H', 0) + plain.pop('D', 0)
    plain = {s: n for s, n in plain.items() if n}
    if formula_counts(record['formula']) != plain:
        # The record names one compound and describes another: it cannot be placed.
        raise Stop('%s: formula %s is not that of its structure (%s)'
                   % (record['accession'], record['formula'], CalcMolFormula(mol)))
    peaks, fault = parse_peaks(record['top10'])
    if fault:
        return faults + [fault]
    if not peaks or peaks[0][1] != 100:
        faults.append('base peak not 100')
    if len({mz for mz, _ in peaks}) != len(peaks):
        faults.append('the same m/z twice')
    if any(b[1] > a[1] for a, b in zip(peaks, peaks[1:])):
        faults.append('intensities not descending')
    if len(peaks) > 1 and peaks[1][1] < 3:
        faults.append('every peak but the base under 3 %: a scale error')
    molecular = nominal_mass(counts)
    weakest = min(i for _, i in peaks)
    full = len(peaks) == 10
    possible = composition_masses(counts)
    # The extract lists a record's ten strongest peaks, so a shorter list is all the record
    # holds: a scan cut short in range or in intensity, unless the molecule cannot give ten ions.
    if not full and len(possible) >= 10:
        faults.append('only %d peaks, down to %d %%: not a whole spectrum' % (len(peaks), weakest))
    # Heavy isotopes move a fragment up: 13C by one, 37Cl, 81Br, 34S, 18O, 30Si by two each.
    twos = sum(counts.get(s, 0) for s in ('Cl', 'Br', 'S', 'Si'))
    shifts = range(0, 2 * twos + 2)
    pattern = isotope_pattern(counts)
    spectrum = dict(peaks)
    for mz, intensity in peaks:
        if mz < 12:
            faults.append('ion at m/z %d' % mz)
        elif mz > molecular:
            # Only heavy isotopes of the molecular ion and of the ions just below it reach
            # above it; the whole molecule's pattern bounds every one of them.
            bound = sum(pattern[mz - j] * spectrum.get(j, weakest if j == molecular else 0)
                        for j in range(mz - len(pattern) + 1, molecular + 1))
            if intensity > bound * 1.3 + ROUNDING + (0.1 * spectrum.get(molecular, weakest) if mz == molecular + 1 else 0):
                faults.append('m/z %d (%d) above the molecular ion %d' % (mz, intensity, molecular))
        elif mz not in possible and not (2 * mz >= DOUBLY_CHARGED and any(2 * mz - d in possible for d in shifts)):
            # Not an ion of the lightest isotopes: then a heavy-isotope peak of the ions below,
            # and no stronger than they make it.
            bound = sum(pattern[d] * spectrum.get(mz - d, weakest) for d in range(1, len(pattern)) if mz - d in possible)
            if intensity > bound * 1.3 + ROUNDING:
                faults.append('m/z %d fits no part of %s' % (mz, record['formula']))
    faults += cluster_faults(peaks, molecular, counts, 'M+', weakest, full)
    halogens = counts.get('Cl', 0) + counts.get('Br', 0)
    if halogens:
        # The ions that keep a known number of chlorine and bromine atoms.
        for lost, label in (({'C': 1, 'H': 3}, 'M-CH3'), ({'Cl': 1}, 'M-Cl'), ({'Br': 1}, 'M-Br')):
            rest = dict(counts)
            if any(rest.get(s, 0) < n for s, n in lost.items()):
                continue
            for s, n in lost.items():
                rest[s] -= n
            rest = {s: n for s, n in rest.items() if n}
            faults += cluster_faults(peaks, nominal_mass(rest), rest, label, weakest, full)
    return faults


def witness_peaks(text):
    """The peaks of a record read only as a witness of what the compound shows: a peak off
    the whole masses (a doubly charged ion) is passed over, not a fault."""
    peaks = []
    for item in text.split():
        m = re.fullmatch(r'(\d+(?:\.\d+)?)\((\d+)\)', item)
        if m and abs(float(m.group(1)) - round(float(m.group(1)))) <= 0.3:
            peaks.append((int(round(float(m.group(1)))), int(m.group(2))))
    return peaks


def one_mass_off(spectrum, others):
    """A clear peak of `spectrum` that none of `others` lists, where each of them has it one
    mass lower or higher instead and `spectrum` is weak there: a peak written one mass off
    (isopentane's 55-57 written as 56-58, a 41 written as 40). Returns its text or None."""
    own = dict(spectrum)
    for mz, intensity in spectrum:
        if intensity < CLEAR_PEAK:
            continue
        found = []
        for other in others:
            theirs = dict(other)
            if theirs.get(mz, 0) > intensity / 4:
                break
            moved = [n for n in (mz - 1, mz + 1) if theirs.get(n, 0) >= max(intensity / 2, CLEAR_PEAK)
                     and own.get(n, 0) <= theirs[n] / 2]
            if not moved:
                break
            found.append('%d (%d)' % (moved[0], theirs[moved[0]]))
        else:
            if others:
                return 'm/z %d (%d) where the agreeing records have %s: a peak written one mass off' % (
                    mz, intensity, ', '.join(found))
    return None


def foreign_peaks(spectrum, witnesses):
    """The clear peaks of `spectrum` that none of the other 70 eV records lists though each
    lists peaks under two thirds of them; a set of FOREIGN or more is the ions of something
    else in the source. Asked only of two witnesses or more, so one record cannot outvote
    another."""
    if len(witnesses) < 2:
        return []
    found = [(mz, i) for mz, i in spectrum if i >= CLEAR_PEAK
             and all(mz not in dict(w) and min(dict(w).values()) < i / 1.5 for w in witnesses)]
    return found if len(found) >= FOREIGN else []


def air_peaks(spectrum):
    """True when m/z 28, 32 and 14 stand as they do in air."""
    own = dict(spectrum)
    n2, o2, n = (own.get(mz, 0) for mz in AIR)
    return n2 >= CLEAR_PEAK and n > 0 and 0.2 * n2 <= o2 <= 0.4 * n2


def cosine(a, b):
    da, db = dict(a), dict(b)
    keys = set(da) | set(db)
    dot = sum(da.get(k, 0) * db.get(k, 0) for k in keys)
    return dot / math.sqrt(sum(v * v for v in da.values()) * sum(v * v for v in db.values()))


def agree(a, b):
    da, db = dict(a), dict(b)
    return (cosine(a, b) >= AGREEMENT and da.get(b[0][0], 0) >= MAIN_PEAK and db.get(a[0][0], 0) >= MAIN_PEAK)


def short(accession):
    return accession.replace('MSBNK-', '')


def choose(name, mol, records, verdicts):
    """The record to ship for one compound, or None with the reasons."""
    counts = structure_counts(mol)
    dropped = {}
    sound = []
    for r in records:
        acc = r['accession']
        verdict = verdicts.get(acc)
        faults = record_faults(r, mol, counts)
        if verdict and verdict['verdict'] == 'drop':
            dropped[acc] = verdict['reason'] + (' (checks: %s)' % '; '.join(faults) if faults else '')
        elif faults:
            dropped[acc] = '; '.join(faults)
        else:
            sound.append(r)
    peaks = {r['accession']: parse_peaks(r['top10'])[0] for r in sound}
    measured = [r for r in sound if r['ionization_energy'] == '70 eV']
    if not measured:
        for r in sound:
            dropped[r['accession']] = 'no ionisation energy and no 70 eV record to confirm it'
        return None, [], dropped
    # The largest group of 70 eV records that agree with one of them.
    best = None
    for r in measured:
        group = [s for s in measured if s is r or agree(peaks[r['accession']], peaks[s['accession']])]
        score = (len(group), sum(cosine(peaks[r['accession']], peaks[s['accession']]) for s in group))
        if best is None or score > best[0]:
            best = (score, r, group)
    _, _, group = best
    others = [r for r in measured if r not in group]
    # The group must be backed by two records at least and outnumber any group the rest form.
    rival = max((sum(1 for s in others if s is r or agree(peaks[r['accession']], peaks[s['accession']]))
                 for r in others), default=0)
    if others and (len(group) < 2 or len(group) <= rival):
        raise Stop('%s: the 70 eV records do not agree (%s); settle it in massspectra_verdicts.csv'
                   % (name, ', '.join(short(r['accession']) + ' ' + r['top10'] for r in measured)))
    for r in others:
        dropped[r['accession']] = 'disagrees with ' + ', '.join(short(g['accession']) for g in group)
    # Agreeing by their shape, records may still differ in one mass: the record whose peak
    # the others all have one mass away wrote it there. Where every record is one mass off
    # against the others (40 in one, 41 in the other), nothing tells which is right.
    off = {}
    for r in group:
        fault = one_mass_off(peaks[r['accession']], [peaks[g['accession']] for g in group if g is not r])
        if fault:
            off[r['accession']] = fault
    if len(off) == len(group):
        off = {}
    for acc, fault in off.items():
        dropped[acc] = fault
    group = [g for g in group if g['accession'] not in off]
    eligible = list(group)
    for r in sound:
        if r['ionization_energy'] == '':
            if any(agree(peaks[r['accession']], peaks[g['accession']]) for g in group):
                eligible.append(r)
            else:
                dropped[r['accession']] = 'no ionisation energy and no agreeing 70 eV record'

    # A clear peak that no other 70 eV record of the compound lists, where two or more
    # could have, comes from something else in the source (1-methylnaphthalene's 43, 57, 69):
    # such a record is shipped only when no eligible record is free of them.
    stray = {}
    for r in eligible:
        witnesses = [witness_peaks(s['top10']) for s in records
                     if s is not r and s['ionization_energy'] == '70 eV']
        stray[r['accession']] = foreign_peaks(peaks[r['accession']], witnesses)
    if any(not v for v in stray.values()):
        for r in [r for r in eligible if stray[r['accession']]]:
            eligible.remove(r)
            dropped[r['accession']] = '%s in no other 70 eV record of the compound' % ', '.join(
                'm/z %d (%d)' % p for p in stray[r['accession']])

    # Air let in with the sample (28, 32 and 14 in air's ratio) hides what the compound
    # gives there; only a second record that agrees vouches for the rest.
    if len(eligible) == 1 and air_peaks(peaks[eligible[0]['accession']]):
        r = eligible.pop()
        dropped[r['accession']] = 'm/z 28, 32 and 14 in the ratio of air (%s), and no second record agrees' % ', '.join(
            '%d (%d)' % (mz, dict(peaks[r['accession']]).get(mz, 0)) for mz in AIR)
        return None, [], dropped

    # A record whose lowest m/z lies well above a strong peak of an agreeing record started
    # its scan late; it ranks as a partial scan and cannot speak for the molecular ion.
    def late(r):
        lowest = min(mz for mz, _ in peaks[r['accession']])
        return any(mz <= lowest - LATE_START and i >= STRONG_LOW
                   for s in eligible if s is not r for mz, i in peaks[s['accession']])

    late_start = {r['accession'] for r in eligible if late(r)}

    # A molecular ion that one agreeing record shows at 5 % or more is the compound's, so a
    # record without it lost it and cannot be shipped, whatever its licence.
    molecular = nominal_mass(counts)
    by_mass = {acc: dict(p) for acc, p in peaks.items()}
    whole = [r for r in eligible if r['accession'] not in late_start] or eligible
    shown = max(whole, key=lambda r: by_mass[r['accession']].get(molecular, 0))
    strongest = by_mass[shown['accession']].get(molecular, 0)
    if strongest >= MOLECULAR_ION:
        for r in [r for r in eligible if molecular not in by_mass[r['accession']]]:
            eligible.remove(r)
            dropped[r['accession']] = 'no molecular ion m/z %d, which %s shows at %d %%' % (
                molecular, short(shown['accession']), strongest)

    most_open = min(LICENCE_RANK[g['licence']] for g in group)

    def lost(r):
        """The clear peaks of other eligible records that this one does not list though it
        lists peaks under a third of them, where more of the other records that could show
        such a peak show it than not: peaks it lost (cyclopentene's 41)."""
        spectrum = by_mass[r['accession']]
        others = [by_mass[s['accession']] for s in candidates if s is not r and s['accession'] not in late_start]
        count = 0
        for mz in {mz for o in others for mz, i in o.items() if i >= CLEAR_PEAK} - set(spectrum):
            strongest = max(o.get(mz, 0) for o in others)
            could = [o for o in others if mz in o or min(o.values()) < strongest / 3]
            if min(spectrum.values()) < strongest / 3 and 2 * sum(1 for o in could if mz in o) > len(could):
                count += 1
        return count

    def rank(r):
        spectrum = peaks[r['accession']]
        closeness = sum(cosine(spectrum, peaks[g['accession']]) for g in group)
        partial = verdicts.get(r['accession'], {}).get('verdict') == 'partial' or r['accession'] in late_start
        # A record without a stated energy is shipped only for a more open licence.
        unconfirmed = r['ionization_energy'] != '70 eV' and LICENCE_RANK[r['licence']] >= most_open
        fuller = -sum(1 for _, i in spectrum if i > 1)
        return (partial, unconfirmed, molecular not in by_mass[r['accession']], lost(r), fuller,
                LICENCE_RANK[r['licence']], r['ionization_energy'] != '70 eV', -closeness, r['accession'])

    candidates = list(eligible)  # the list is empty to the key while it is sorted
    eligible.sort(key=rank)
    return eligible[0], eligible[1:], dropped


def sort_key(name):
    """The order of the properties list: locants and prefixes such as 1-, N,N-, tert- and
    o- do not count."""
    stem = re.sub(r"^((\d+(,\d+)*|[NOSmop](,[NOS])*|tert|sec|alpha|beta|gamma|delta|epsilon)-)+", '', name)
    return (stem.lower(), name)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    source = read_csv(sys.argv[1])
    by_structure = {}
    for r in source:
        key = canonical(r['smiles'])
        if key:
            by_structure.setdefault(key, []).append(r)
    verdicts = {v['accession']: v for v in read_csv(os.path.join(ROOT, 'data/tools/massspectra_verdicts.csv'))}
    for v in verdicts.values():
        if v['verdict'] not in ('drop', 'partial') or not v['reason']:
            raise Stop('%s: a verdict is "drop" or "partial", with its reason' % v['accession'])
    solvents = [(r['solvant'], r['smiles'], True) for r in read_csv(os.path.join(ROOT, 'data/solvents-smiles.csv'))]
    others = [(r['name'], r['smiles'], False) for r in read_csv(os.path.join(ROOT, 'data/massspectra-smiles.csv'))]
    rows, choices, gaps, conflicts, beyond = [], [], [], [], []
    seen = set()
    for name, smiles, solvent in solvents + others:
        if not smiles:
            gaps.append((name, 'no structure (a mixture)'))
            continue
        mol = Chem.MolFromSmiles(smiles)
        if mol is None:
            raise Stop('%s: unreadable SMILES %s' % (name, smiles))
        key = canonical(smiles)
        if key in seen:
            raise Stop('%s: the structure is listed twice' % name)
        seen.add(key)
        records = by_structure.get(key, [])
        if not records:
            if not solvent:
                conflicts.append('%s: no record of %s; take it off the list' % (name, key))
                continue
            gaps.append((name, 'no EI record'))
            continue
        try:
            chosen, agreeing, dropped = choose(name, mol, records, verdicts)
        except Stop as e:
            conflicts.append(str(e))
            continue
        if chosen is None:
            if not solvent:
                conflicts.append('%s: no sound record (%s); take it off the list' % (
                    name, '; '.join('%s: %s' % (short(a), w) for a, w in dropped.items())))
                continue
            gaps.append((name, 'no sound record: ' + '; '.join('%s %s' % (short(a), w) for a, w in dropped.items())))
            continue
        if len(rows) == ROWS:
            beyond.append(name)
            continue
        # A peak that rounds to 0 % is below what the table can show.
        peaks = [p for p in parse_peaks(chosen['top10'])[0] if p[1] > 0]
        rows.append([name] + ['%d (%d)' % p for p in peaks] + [''] * (10 - len(peaks)))
        choices.append({
            'name': name,
            'accession': chosen['accession'],
            'licence': chosen['licence'],
            'energy': chosen['ionization_energy'] or 'not stated',
            'agreeing': ' '.join(short(r['accession']) for r in agreeing),
            'dropped': ' | '.join('%s: %s' % (short(a), w) for a, w in sorted(dropped.items())),
        })
    if conflicts:
        raise Stop('records the checks cannot place:\n' + '\n'.join(conflicts))
    unused = set(verdicts) - {r['accession'] for rs in by_structure.values() for r in rs}
    if unused:
        raise Stop('verdicts for records not in the source: ' + ', '.join(sorted(unused)))
    order = sorted(range(len(rows)), key=lambda i: sort_key(rows[i][0]))
    with open(os.path.join(ROOT, 'data/tables/Masse.csv'), 'w', newline='', encoding='utf-8') as f:
        w = csv.writer(f, lineterminator='\n')
        w.writerow(['nom', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'])
        for i in order:
            w.writerow(rows[i])
    with open(os.path.join(ROOT, 'data/tools/massspectra_choice.csv'), 'w', newline='', encoding='utf-8') as f:
        w = csv.DictWriter(f, ['name', 'accession', 'licence', 'energy', 'agreeing', 'dropped'], lineterminator='\n')
        w.writeheader()
        for i in order:
            w.writerow(choices[i])
    print('%d spectra written' % len(rows))
    for name, why in gaps:
        print('no spectrum: %s (%s)' % (name, why))
    if beyond:
        print('sound but past the %d rows: %s' % (ROWS, ', '.join(beyond)))
    licences = {}
    for c in choices:
        licences[c['licence']] = licences.get(c['licence'], 0) + 1
    print('licences: ' + ', '.join('%s %d' % kv for kv in sorted(licences.items())))


if __name__ == '__main__':
    try:
        main()
    except Stop as e:
        sys.exit('massspectra.py: ' + str(e))
