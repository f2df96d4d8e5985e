#!/usr/bin/python3
"""Write Acidesamines.csv, Basesazotees.csv and Acidesgras.csv; check Carbohydrates.csv.

Formulas come from structures (SMILES) through RDKit (python3-rdkit), molar masses from those
formulas with the standard atomic weights of data/tables/Elements.csv, so every mass is the
formula mass the data check recomputes. Fatty-acid structures and systematic names are both
built from the lipid number, so name, number and formula cannot drift apart. Hand-typed
values (data/tools/aminoacids_values.csv, nucleobases.csv, fattyacids.csv) are copied as
they stand; where Debian's chemical-structures-data has a melting point or a mass for the
same compound, the two are compared and a disagreement stops the script.
Run from the repository root: /usr/bin/python3 data/tools/biochem.py
"""
import csv
import os
import re
from rdkit import Chem
from rdkit.Chem import Descriptors, rdCIPLabeler
from rdkit.Chem.rdMolDescriptors import CalcMolFormula

CSD = '/usr/share/chemical-structures'

weights = {r['symb']: float(r['masseato'])
           for r in csv.DictReader(open('data/tables/Elements.csv', encoding='utf-8'))}


def formula_mass(formula):
    total = 0.0
    for sym, n in re.findall(r'([A-Z][a-z]?)(\d*)', formula):
        total += weights[sym] * (int(n) if n else 1)
    return total


def mol(smiles, what):
    m = Chem.MolFromSmiles(smiles)
    assert m is not None, what
    return m


def mass_text(formula):
    return '%.2f' % formula_mass(formula)


def check_rdkit_mass(m, formula, what):
    # RDKit's own atomic weights differ a little from CIAAW 2021 (S, Se); a slip in the
    # formula would differ by a whole atom.
    assert abs(Descriptors.MolWt(m) - formula_mass(formula)) < 0.05, what


def csd_property(folder, stem, prop):
    path = os.path.join(CSD, folder, stem + '.cml')
    if not os.path.exists(path):
        return None
    text = open(path, encoding='utf-8').read()
    hit = re.search(r'dictRef="cml:%s" units="[^"]*">([^<]*)<' % prop, text)
    return hit.group(1).strip() if hit else None


def read(path):
    return list(csv.DictReader(open(path, encoding='utf-8')))


def write(table, header, rows):
    with open('data/tables/%s.csv' % table, 'w', encoding='utf-8', newline='') as f:
        w = csv.writer(f, lineterminator='\n')
        w.writerow(header)
        w.writerows(rows)


# L configuration of the 20 proteinogenic amino acids as CIP labels (Gly none, Cys R).
PROTEINOGENIC_CIP = {'Glycine': [], 'Cysteine': ['R'], 'Isoleucine': ['S', 'S'],
                     'Threonine': ['R', 'S']}


def amino_acids():
    smiles = read('data/aminoacids-smiles.csv')
    values = {r['aa']: r for r in read('data/tools/aminoacids_values.csv')}
    rows = []
    for i, s in enumerate(smiles):
        name = s['aa']
        m = mol(s['smiles'], name)
        formula = CalcMolFormula(m)
        check_rdkit_mass(m, formula, name)
        if i < 20:
            rdCIPLabeler.AssignCIPLabels(m)
            cip = [a.GetProp('_CIPCode') for a in m.GetAtoms() if a.HasProp('_CIPCode')]
            assert cip == PROTEINOGENIC_CIP.get(name, ['S']), (name, cip)
            csd = csd_property('amino_acids', 'glycine' if name == 'Glycine'
                               else 'L-' + name.lower().replace(' ', '_'), 'molwt')
            assert csd and abs(float(csd) - formula_mass(formula)) < 0.01, (name, csd)
            mp = csd_property('amino_acids', 'glycine' if name == 'Glycine'
                              else 'L-' + name.lower().replace(' ', '_'), 'mp')
            typed = values[name]['mt']
            if mp and typed:
                # Amino acids decompose on melting, so compilations differ; a typed value is
                # kept only where the second compilation agrees within 10 degrees.
                bound = float(mp.replace('&gt;', '').strip())
                ok = float(typed) >= bound - 10 if '&gt;' in mp else abs(bound - float(typed)) <= 10
                assert ok, (name, mp, typed)
        v = values.get(name, {})
        rows.append([name, v.get('cod', ''), formula, mass_text(formula)] +
                    [v.get(k, '') for k in ('mt', 'pka', 'pkb', 'pkc', 'pkd', 'pi', 'sol')])
    assert len(rows) == 73 and not set(values) - {r[0] for r in rows}
    write('Acidesamines', ['aa', 'cod', 'for', 'mw', 'mt', 'pka', 'pkb', 'pkc', 'pkd', 'pi', 'sol'], rows)


def nucleobases():
    rows = []
    for r in read('data/tools/nucleobases.csv'):
        m = mol(r['smiles'], r['base'])
        formula = CalcMolFormula(m)
        check_rdkit_mass(m, formula, r['base'])
        csd = csd_property('nucleobases', r['base'].lower(), 'molwt')
        if csd:
            assert abs(float(csd) - formula_mass(formula)) < 0.01, (r['base'], csd)
        rows.append([r['base'], formula, mass_text(formula), r['pka1'], r['pka2'], r['pka3'], r['S']])
    assert len(rows) == 13
    write('Basesazotees', ['base', 'form', 'mw', 'pka1', 'pka2', 'pka3', 'S'], rows)


STEMS = {4: 'butan', 5: 'pentan', 6: 'hexan', 7: 'heptan', 8: 'octan', 9: 'nonan', 10: 'decan',
         11: 'undecan', 12: 'dodecan', 13: 'tridecan', 14: 'tetradecan', 15: 'pentadecan',
         16: 'hexadecan', 17: 'heptadecan', 18: 'octadecan', 20: 'icosan', 22: 'docosan',
         24: 'tetracosan', 26: 'hexacosan'}
MULT = {1: '', 2: 'di', 3: 'tri', 4: 'tetra', 5: 'penta', 6: 'hexa'}
# Fatty acids that chemical-structures-data holds, under its file names.
CSD_FATTY = {'Caproic acid': 'hexanoic_acid', 'Enanthic acid': 'heptanoic_acid',
             'Caprylic acid': 'octanoic_acid', 'Capric acid': 'decanoic_acid',
             'Lauric acid': 'lauric_acid', 'Myristic acid': 'myristic_acid',
             'Palmitic acid': 'palmitic_acid', 'Stearic acid': 'stearic_acid',
             'Oleic acid': 'oleic_acid', 'Linoleic acid': 'linoleic_acid',
             'Arachidonic acid': 'arachidonic_acid', 'Valeric acid': 'pentanoic_acid'}


def fatty_acid(carbons, bonds):
    """SMILES, lipid number and systematic name from chain length and double bonds."""
    bonds = [(int(b[:-1]), b[-1]) for b in bonds.split()]
    # Carbon k counted from the carboxyl carbon (C1); C(p)=C(p+1) for each double bond p, with
    # the directional bonds on both sides: same direction for E, opposite for Z.
    double_at = dict(bonds)
    smi = 'OC(=O)'
    for k in range(2, carbons + 1):
        if k - 1 in double_at:
            sep = '='
        elif k in double_at:
            sep = '/'
        elif k - 2 in double_at:
            sep = '/' if double_at[k - 2] == 'E' else '\\'
        else:
            sep = ''
        smi += sep + 'C'
    stem = STEMS[carbons]
    if not bonds:
        return smi, '%d:0' % carbons, stem[0].upper() + stem[1:] + 'oic acid'
    locs = ','.join(str(p) for p, _ in bonds)
    cfg = ','.join('%d%s' % (p, c) for p, c in bonds)
    n = len(bonds)
    body = stem[:-2] + ('a' if n > 1 else '') + '-' + locs + '-' + MULT[n] + 'enoic acid'
    geo = ' '.join(('cis' if c == 'Z' else 'trans') for _, c in bonds)
    if len(set(c for _, c in bonds)) == 1:
        number = '%d:%d %s-%s' % (carbons, n, geo.split()[0], locs)
    else:
        number = '%d:%d %s' % (carbons, n, ', '.join('%s-%d' % (('cis' if c == 'Z' else 'trans'), p)
                                                      for p, c in bonds))
    return smi, number, '(%s)-%s' % (cfg, body)


def check_double_bonds(m, carbons, bonds, what):
    want = {int(b[:-1]): b[-1] for b in bonds.split()}
    Chem.AssignStereochemistry(m, cleanIt=True, force=True)
    got = {}
    # Number carbons from the carboxyl carbon along the chain.
    acid = Chem.MolFromSmarts('[CX3](=O)[OX2H1]')
    start = m.GetSubstructMatch(acid)[0]
    order = [start]
    prev = None
    cur = start
    while True:
        nxt = [n.GetIdx() for n in m.GetAtomWithIdx(cur).GetNeighbors()
               if n.GetSymbol() == 'C' and n.GetIdx() not in order]
        if not nxt:
            break
        order.append(nxt[0])
        cur = nxt[0]
    assert len(order) == carbons, what
    for i in range(carbons - 1):
        b = m.GetBondBetweenAtoms(order[i], order[i + 1])
        if b.GetBondType() == Chem.BondType.DOUBLE:
            st = b.GetStereo()
            got[i + 1] = {Chem.BondStereo.STEREOZ: 'Z', Chem.BondStereo.STEREOE: 'E'}.get(st, '?')
    assert got == want, (what, got, want)


def fatty_acids():
    rows = []
    for r in read('data/tools/fattyacids.csv'):
        carbons = int(r['carbons'])
        smi, number, systematic = fatty_acid(carbons, r['double_bonds'])
        m = mol(smi, r['common'])
        check_double_bonds(m, carbons, r['double_bonds'], r['common'])
        formula = CalcMolFormula(m)
        check_rdkit_mass(m, formula, r['common'])
        stem = CSD_FATTY.get(r['common'])
        if stem:
            assert abs(float(csd_property('fatty_acids', stem, 'molwt')) - formula_mass(formula)) < 0.01
            mp = csd_property('fatty_acids', stem, 'mp')
            if mp and r['mt']:
                # A second compilation within 3 degrees; the typed value is kept.
                assert abs(float(mp) - float(r['mt'])) <= 3, (r['common'], mp, r['mt'])
        rows.append(['%s (%s)' % (r['common'], number), systematic, formula, mass_text(formula),
                     r['mt'], ''])
    assert len(rows) == 33
    write('Acidesgras', ['lipid', 'name', 'form', 'mw', 'mt', 's'], rows)


# Configurational prefixes of the D-aldoses, stereocentres from C2 down (True = OH on the right
# of the Fischer projection, which is R in every open-chain aldose and 2-ketose named here).
PREFIXES = {'ribo': 'RRR', 'arabino': 'SRR', 'xylo': 'RSR', 'lyxo': 'SSR',
            'allo': 'RRRR', 'altro': 'SRRR', 'gluco': 'RSRR', 'manno': 'SSRR',
            'gulo': 'RRSR', 'ido': 'SRSR', 'galacto': 'RSSR', 'talo': 'SSSR'}


def check_carbohydrates():
    """Checks the typed systematic names of the parent aldoses and 2-ketoses in
    Carbohydrates.csv against the R/S names of chemical-structures-data (D forms)."""
    checked = 0
    for r in read('data/tables/Carbohydrates.csv'):
        hit = re.fullmatch(r'([DL])-(\w+)-(pentose|hexose|hex-2-ulose)', r['nom'])
        if not hit:
            continue
        stem = r['sucre'][2:].lower()
        path = os.path.join(CSD, 'carbohydrates', 'd-%s.cml' % stem)
        if not os.path.exists(path):
            continue
        iupac = re.search(r'<name convention="IUPAC">\(([^)]*)\)', open(path, encoding='utf-8').read()).group(1)
        labels = ''.join(x[-1] for x in iupac.split(','))
        assert labels == PREFIXES[hit.group(2)], (r['sucre'], iupac)
        checked += 1
    assert checked >= 15, checked


if __name__ == '__main__':
    check_carbohydrates()
    amino_acids()
    nucleobases()
    fatty_acids()
