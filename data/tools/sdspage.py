#!/usr/bin/python3
"""Write the SDS-PAGE tables: Sdspagedomain, Sdspagekits, Sdspagestain, Sdspagestock and
Sdspagegels (data/tables/).

Recipes are given here as final concentrations, as the protocols state them; every quantity
in the tables is computed from those concentrations, the stock strengths and the molar masses
(formula masses with the standard atomic weights of data/tables/Elements.csv), so no figure is
copied by hand. Group rows (a heading with empty quantity cells) introduce each solution or
gel volume. Run from the repository root: /usr/bin/python3 data/tools/sdspage.py
"""
import csv
import re

weights = {r['symb']: float(r['masseato'])
           for r in csv.DictReader(open('data/tables/Elements.csv', encoding='utf-8'))}


def formula_mass(formula):
    return sum(weights[s] * (int(n) if n else 1) for s, n in re.findall(r'([A-Z][a-z]?)(\d*)', formula))


TRIS = formula_mass('C4H11NO3')
GLYCINE = formula_mass('C2H5NO2')
DTT = formula_mass('C4H10O2S2')


def write(table, header, rows):
    with open('data/tables/%s.csv' % table, 'w', encoding='utf-8', newline='') as f:
        w = csv.writer(f, lineterminator='\n')
        w.writerow(header)
        w.writerows(rows)


def num(x, places):
    text = ('%.*f' % (places, x)).rstrip('0').rstrip('.')
    return text


def volume(ml):
    """A volume as a pipetting figure: ml from 1 ml up, µl below."""
    if ml >= 1:
        return num(ml, 2) + ' ml'
    return num(ml * 1000, 1) + ' µl'


def mass(g):
    if g >= 1:
        return num(g, 2) + ' g'
    return num(g * 1000, 1) + ' mg'


# Separation ranges of Tris-glycine SDS gels (kDa), Sambrook & Russell 2001.
DOMAINS = [('57-212 kDa', '5'), ('36-94 kDa', '7.5'), ('16-68 kDa', '10'), ('12-43 kDa', '15')]

# Protein standards: the reference proteins with the masses (Da) assigned to them in the
# standard marker mixtures.
PROTEINS = {
    'myosin': ('Myosin (rabbit muscle)', 200000),
    'bgal': ('beta-Galactosidase (E. coli)', 116250),
    'phos': ('Phosphorylase b (rabbit muscle)', 97400),
    'bsa': ('Serum albumin (bovine)', 66200),
    'ova': ('Ovalbumin (hen egg white)', 45000),
    'ca': ('Carbonic anhydrase (bovine)', 31000),
    'sti': ('Trypsin inhibitor (soybean)', 21500),
    'lys': ('Lysozyme (hen egg white)', 14400),
    'apr': ('Aprotinin (bovine lung)', 6500),
    # The Penn State Protein Ladder's recombinant bands, named by size (Santilli et al.,
    # Sci. Rep. 2021, as Penn State's page on it lists them).
    'psu100': ('Ladder protein, 100 kDa', 100000),
    'psu50': ('Ladder protein, 50 kDa', 50000),
    'psu30': ('Ladder protein, 30 kDa', 30000),
    'psu10': ('Ladder protein, 10 kDa', 10000),
}
LADDERS = [
    ('High range standard', ['myosin', 'bgal', 'phos', 'bsa', 'ova']),
    ('Low range standard', ['phos', 'bsa', 'ova', 'ca', 'sti', 'lys']),
    ('Broad range standard', ['myosin', 'bgal', 'phos', 'bsa', 'ova', 'ca', 'sti', 'lys', 'apr']),
    # Its co-expression set spanning 10-100 kDa; the other set (20/40/60/80 kDa) would pass
    # the list's 25 rows, and the ninth band is not given on the page.
    ('Penn State Protein Ladder, set A', ['psu100', 'psu50', 'psu30', 'psu10']),
]


def kits():
    rows = []
    for name, members in LADDERS:
        for i, key in enumerate(members):
            protein, mw = PROTEINS[key]
            rows.append([name if i == 0 else '', protein, str(mw)])
    return rows


def solution(title, total_ml, parts):
    """A heading row, then one row per component. parts: (name, concentration text,
    kind, amount) where kind 'pct_v' = % (v/v) of a liquid, 'pct_w' = % (w/v) of a solid,
    'molar' = mol/l of a solid with molar mass, 'stock' = (final, stock) strength ratio of a
    stock solution, 'text' = the quantity as it stands, 'water' = the rest."""
    rows = [[title, '', '']]
    used = 0.0
    for name, conc, kind, a in parts:
        if kind == 'pct_v':
            v = total_ml * a / 100
            used += v
            q = volume(v)
        elif kind == 'pct_w':
            q = mass(total_ml * a / 100)
        elif kind == 'molar':
            molarity, molar_mass = a
            q = mass(molarity * total_ml / 1000 * molar_mass)
        elif kind == 'stock':
            final, stock = a
            v = total_ml * final / stock
            used += v
            q = volume(v)
        elif kind == 'text':
            q = a
        elif kind == 'water':
            q = 'to ' + volume(total_ml)
        rows.append([name, conc, q])
    return rows


def stock_solutions():
    rows = []
    rows += solution('30 % acrylamide mix (100 ml)', 100, [
        ('Acrylamide', '29 % (w/v)', 'pct_w', 29),
        ("N,N'-Methylenebisacrylamide", '1 % (w/v)', 'pct_w', 1),
        ('Water', '', 'water', None)])
    rows += solution('1.5 M Tris-HCl, pH 8.8 (100 ml)', 100, [
        ('Tris base', '1.5 M', 'molar', (1.5, TRIS)),
        ('HCl', '', 'text', 'to pH 8.8'),
        ('Water', '', 'water', None)])
    rows += solution('1.0 M Tris-HCl, pH 6.8 (100 ml)', 100, [
        ('Tris base', '1.0 M', 'molar', (1.0, TRIS)),
        ('HCl', '', 'text', 'to pH 6.8'),
        ('Water', '', 'water', None)])
    rows += solution('10 % SDS (100 ml)', 100, [
        ('Sodium dodecyl sulfate', '10 % (w/v)', 'pct_w', 10),
        ('Water', '', 'water', None)])
    rows += solution('10 % ammonium persulfate (1 ml)', 1, [
        ('Ammonium persulfate', '10 % (w/v)', 'pct_w', 10),
        ('Water', '', 'water', None)])
    rows += solution('Electrode buffer, pH 8.3 (1 l)', 1000, [
        ('Tris base', '0.025 M', 'molar', (0.025, TRIS)),
        ('Glycine', '0.192 M', 'molar', (0.192, GLYCINE)),
        ('10 % SDS', '0.1 % (w/v)', 'stock', (0.1, 10)),
        ('Water', '', 'water', None)])
    # The electrode buffer ten times as strong, diluted 1:10 before use (pH 8.3 without adjustment).
    rows += solution('10x electrode buffer (1 l)', 1000, [
        ('Tris base', '0.25 M', 'molar', (0.25, TRIS)),
        ('Glycine', '1.92 M', 'molar', (1.92, GLYCINE)),
        ('Sodium dodecyl sulfate', '1 % (w/v)', 'pct_w', 1),
        ('Water', '', 'water', None)])
    rows += solution('Sample buffer (10 ml)', 10, [
        ('1.0 M Tris-HCl, pH 6.8', '0.0625 M', 'stock', (0.0625, 1.0)),
        ('Sodium dodecyl sulfate', '2 % (w/v)', 'pct_w', 2),
        ('Glycerol', '10 % (v/v)', 'pct_v', 10),
        ('2-Mercaptoethanol', '5 % (v/v)', 'pct_v', 5),
        ('Water', '', 'water', None)])
    rows += solution('2x SDS gel-loading buffer (10 ml)', 10, [
        ('1.0 M Tris-HCl, pH 6.8', '100 mM', 'stock', (0.1, 1.0)),
        ('Sodium dodecyl sulfate', '4 % (w/v)', 'pct_w', 4),
        ('Bromophenol blue', '0.2 % (w/v)', 'pct_w', 0.2),
        ('Glycerol', '20 % (v/v)', 'pct_v', 20),
        ('Dithiothreitol', '200 mM', 'molar', (0.2, DTT)),
        ('Water', '', 'water', None)])
    # Reducing agent added to a loading buffer just before use.
    rows += solution('1 M dithiothreitol (10 ml)', 10, [
        ('Dithiothreitol', '1 M', 'molar', (1.0, DTT)),
        ('Water', '', 'water', None)])
    return rows


def staining():
    coomassie = []
    coomassie += solution('Staining solution (100 ml)', 100, [
        ('Coomassie Brilliant Blue R-250', '0.25 % (w/v)', 'pct_w', 0.25),
        ('Methanol', '45 % (v/v)', 'pct_v', 45),
        ('Acetic acid (glacial)', '10 % (v/v)', 'pct_v', 10),
        ('Water', '', 'water', None)])
    coomassie += [['Stain: at least 5 gel volumes, 4 h, room temperature, slow rocking', '', '']]
    coomassie += solution('Destaining solution (100 ml)', 100, [
        ('Methanol', '45 % (v/v)', 'pct_v', 45),
        ('Acetic acid (glacial)', '10 % (v/v)', 'pct_v', 10),
        ('Water', '', 'water', None)])
    coomassie += [['Destain: 4-8 h, changing the solution 3-4 times', '', '']]
    # Colloidal G-250 (after Neuhoff; as The Open Lab Book gives it, after Neumann et al.,
    # Electrophoresis 1994): dissolve the ammonium sulfate in about 650 ml water before the dye.
    coomassie += solution('Colloidal Coomassie G-250 solution (1 l)', 1000, [
        ('Ammonium sulfate', '10 % (w/v)', 'pct_w', 10),
        ('Coomassie Brilliant Blue G-250', '0.1 % (w/v)', 'pct_w', 0.1),
        ('ortho-Phosphoric acid', '3 % (v/v)', 'pct_v', 3),
        ('Ethanol', '20 % (v/v)', 'pct_v', 20),
        ('Water', '', 'water', None)])
    coomassie += [['Rinse: twice in 100 ml water, 3 min each', '', ''],
                  ['Stain: gel covered with the colloidal solution, at least 2 h', '', ''],
                  ['Destain: in water, if wanted (bands show without it)', '', '']]
    silver = []
    silver += solution('1. Fix, 20 min (100 ml)', 100, [
        ('Methanol', '50 % (v/v)', 'pct_v', 50),
        ('Acetic acid (glacial)', '5 % (v/v)', 'pct_v', 5),
        ('Water', '', 'water', None)])
    silver += solution('2. Wash, 10 min (100 ml)', 100, [
        ('Methanol', '50 % (v/v)', 'pct_v', 50),
        ('Water', '', 'water', None)])
    silver += [['3. Wash in water, 10 min', '', '']]
    silver += solution('4. Sensitize, 1 min (100 ml)', 100, [
        ('Sodium thiosulfate', '0.02 % (w/v)', 'pct_w', 0.02),
        ('Water', '', 'water', None)])
    silver += [['5. Rinse in water, 2 x 1 min', '', '']]
    silver += solution('6. Silver, 20 min at 4 °C (100 ml, chilled)', 100, [
        ('Silver nitrate', '0.1 % (w/v)', 'pct_w', 0.1),
        ('Water', '', 'water', None)])
    silver += [['7. Rinse in water, 2 x 1 min', '', '']]
    silver += solution('8. Develop with intensive shaking (100 ml)', 100, [
        ('Sodium carbonate', '2 % (w/v)', 'pct_w', 2),
        ('Formalin (37 % formaldehyde)', '0.04 % (v/v)', 'pct_v', 0.04),
        ('Water', '', 'water', None)])
    silver += [['9. Stop: discard the developer, wash in acetic acid', '', '']]
    return coomassie, silver


RESOLVING = [5, 7.5, 10, 12.5, 15]
RESOLVING_VOLUMES = [5, 10, 15, 20, 25, 30]
STACKING_VOLUMES = [1, 2, 3, 4]


def gel_components(percent, total, tris_stock, tris_final, temed_pct):
    """Component volumes (ml) of a Tris-glycine gel from its final composition."""
    acryl = total * percent / 30.0          # 30 % acrylamide mix
    tris = total * tris_final / tris_stock
    sds = total * 0.1 / 10                  # 0.1 % SDS from 10 %
    aps = total * 0.1 / 10                  # 0.1 % APS from 10 %
    temed = total * temed_pct / 100
    water = total - acryl - tris - sds - aps - temed
    return [water, acryl, tris, sds, aps, temed]


def gels():
    names = ['Water', '30 % acrylamide mix', None, '10 % SDS', '10 % ammonium persulfate', 'TEMED']
    resolving = []
    for v in RESOLVING_VOLUMES:
        resolving.append(['Resolving gel, %s ml' % num(v, 2)] + [''] * 5)
        comps = [gel_components(p, v, 1.5, 0.375, 0.04) for p in RESOLVING]
        for k, name in enumerate(names):
            resolving.append([name or '1.5 M Tris-HCl, pH 8.8'] + [volume(c[k]) for c in comps])
    stacking = []
    for v in STACKING_VOLUMES:
        stacking.append(['Stacking gel, %s ml' % num(v, 2)] + [''] * 5)
        comp = gel_components(4, v, 1.0, 0.125, 0.1)
        for k, name in enumerate(names):
            stacking.append([name or '1.0 M Tris-HCl, pH 6.8', volume(comp[k])] + [''] * 4)
    return resolving, stacking


if __name__ == '__main__':
    write('Sdspagedomain', ['domaine', 'conc'], DOMAINS)
    write('Sdspagekits', ['kit', 'protein', 'mw'], kits())
    c, s = staining()
    write('Sdspagestain', ['produit', 'conc', 'qte'], c + s)
    write('Sdspagestock', ['produit', 'conc', 'qte'], stock_solutions())
    r, st = gels()
    write('Sdspagegels', ['nom', 'a', 'b', 'c', 'd', 'e'], r + st)
    print('coomassie %d silver %d stock %d resolving %d stacking %d kits %d domains %d' % (
        len(c), len(s), len(stock_solutions()), len(r), len(st), len(kits()), len(DOMAINS)))
