#!/usr/bin/python3
"""Build data/tables/Elements.csv from Debian packages plus the hand-checked
corrections kept in data/tools/elements_fixes.csv.

Inputs (Debian 12):
  bodr 10-2            /usr/share/bodr/{elements,isotopes,crystalstructures}.xml  (MIT)
  python3-periodictable 1.6.0  density (CRC 80th ed.), Pyykko covalent radii (public domain)
  npm periodic-table 0.0.8     gas densities at STP and oxidation states (ISC),
                               path given by PERIODIC_TABLE_JSON (node_modules/periodic-table/data.json)
Run: /usr/bin/python3 data/tools/elements.py > data/tables/Elements.csv
"""
import csv, json, math, os, re, sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
BODR = '/usr/share/bodr'
NS = {'c': 'http://www.xml-cml.org/schema'}

def bodr_elements():
    out = {}
    for atom in ET.parse(f'{BODR}/elements.xml').getroot().findall('c:atom', NS):
        d = {}
        for el in atom:
            ref = el.get('dictRef', '')
            key = ref.split(':')[-1]
            d[key] = el.get('value') if el.get('value') is not None else (el.text or '').strip()
        z = int(d['atomicNumber'])
        if z > 0:
            out[z] = d
    return out

def bodr_isotopes():
    raw = open(f'{BODR}/isotopes.xml', 'rb').read().decode('utf-8', 'replace')
    root = ET.fromstring(raw)
    iso = {}
    for lst in root.findall('c:isotopeList', NS):
        for i in lst.findall('c:isotope', NS):
            d = {'A': int(i.get('number'))}
            for s in i.findall('c:scalar', NS):
                key = s.get('dictRef').split(':')[-1]
                d[key] = (s.text or '').strip()
                if key == 'halfLife':
                    d['hlunit'] = s.get('units')
            z = int(d['atomicNumber'])
            iso.setdefault(z, []).append(d)
    return iso

def bodr_crystal():
    out = {}
    for m in ET.parse(f'{BODR}/crystalstructures.xml').getroot().findall('c:molecule', NS):
        sym = m.find('c:crystal/c:symmetry', NS)
        atom = m.find('c:atomArray/c:atom', NS)
        if sym is not None and atom is not None:
            out[atom.get('elementType')] = int(sym.get('spaceGroup'))
    return out

def crystal_name(sg):
    special = {229: 'Cubic body centered', 225: 'Cubic face centered', 221: 'Cubic simple',
               227: 'Diamond', 194: 'Hexagonal', 166: 'Rhombohedral'}
    if sg in special: return special[sg]
    for hi, name in ((2, 'Triclinic'), (15, 'Monoclinic'), (74, 'Orthorhombic'), (142, 'Tetragonal'),
                     (167, 'Trigonal'), (194, 'Hexagonal'), (230, 'Cubic')):
        if sg <= hi: return name

def fmt(x, nd=2):
    s = f'{x:.{nd}f}'.rstrip('0').rstrip('.')
    return '0' if s == '-0' else s

# CIAAW abridged standard atomic weights 2021 (five significant figures; interval elements
# at their abridged value), T. Prohaska et al., Pure Appl. Chem. 2022, 94, 573. Elements
# without a standard atomic weight keep BODR's mass number of a long-lived isotope.
ABRIDGED = {z: v for z, v in enumerate("""
1.0080 4.0026 6.94 9.0122 10.81 12.011 14.007 15.999 18.998 20.180 22.990 24.305 26.982 28.085 30.974
32.06 35.45 39.95 39.098 40.078 44.956 47.867 50.942 51.996 54.938 55.845 58.933 58.693 63.546 65.38
69.723 72.630 74.922 78.971 79.904 83.798 85.468 87.62 88.906 91.224 92.906 95.95 - 101.07 102.91
106.42 107.87 112.41 114.82 118.71 121.76 127.60 126.90 131.29 132.91 137.33 138.91 140.12 140.91
144.24 - 150.36 151.96 157.25 158.93 162.50 164.93 167.26 168.93 173.05 174.97 178.49 180.95 183.84
186.21 190.23 192.22 195.08 196.97 200.59 204.38 207.2 208.98 - - - - - - 232.04 231.04 238.03
""".split(), start=1) if v != '-'}

YEAR = 365.2422 * 86400  # the tropical year NUBASE uses for 'y'

def fmt_halflife(sec):
    for unit, size in (('y', YEAR), ('d', 86400), ('h', 3600), ('min', 60), ('s', 1)):
        if sec >= size or unit == 's':
            v = sec / size
            if v >= 1e5: return f'{v:.3g}'.replace('e+0', 'E').replace('e+', 'E') + ' ' + unit
            return f'{float(f"{v:.4g}"):g} {unit}'

def decay_text(d):
    modes = []
    for key, txt in (('alphaDecay', 'a'), ('betaminusDecay', 'b-'), ('betaplusDecay', 'b+'), ('ecDecay', 'e')):
        if key + 'Likeliness' in d:
            modes.append((float(d[key + 'Likeliness']), txt))
    modes.sort(reverse=True)
    return ', '.join(t for _, t in modes)

def main():
    el = bodr_elements()
    iso = bodr_isotopes()
    cry = bodr_crystal()
    import periodictable as pt
    from periodictable import covalent_radius as cr
    pyykko = {}
    for line in cr.CorderoPyykko.splitlines():
        f = line.split()
        if f and f[0].isdigit() and len(f) >= 4:
            pyykko[int(f[0])] = f[3]
    npm = {e['atomicNumber']: e for e in json.load(open(os.environ.get(
        'PERIODIC_TABLE_JSON', '/tmp/npmp/node_modules/periodic-table/data.json')))}
    fixes = {}
    with open(os.path.join(HERE, 'elements_fixes.csv'), encoding='utf-8') as f:
        for r in csv.DictReader(f):
            fixes[(int(r['Z']), r['column'])] = r['value']
    known_modes = {}
    with open(os.path.join(HERE, 'decay_modes.csv'), encoding='utf-8') as f:
        for r in csv.DictReader(f):
            known_modes[r['nuclide']] = r['mode']
    # nuclides typed from NUBASE2020: half-life text as displayed, principal decay modes
    nubase = {}
    with open(os.path.join(HERE, 'nuclides.csv'), encoding='utf-8') as f:
        for r in csv.DictReader(f):
            value, unit = r['halflife'].split()
            size = {'y': YEAR, 'd': 86400, 'h': 3600, 'min': 60, 's': 1}[unit]
            nubase[r['nuclide']] = (float(value) * size, r['halflife'], r['mode'])
    cols = ('atome,symb,nbato,masseato,elecconf,densite,melt,boilt,electroneg,ionis,rayon,oxi,etat,famille,'
            'cristallo,iso1,demie1,rayon1,iso2,demie2,rayon2,iso3,demie3,rayon3,iso4,demie4,rayon4,iso5,demie5,rayon5').split(',')
    w = csv.writer(sys.stdout, lineterminator='\n')
    w.writerow(cols)
    fam = {'Alkali_Earth': 'Alkali metal', 'Alkaline_Earth': 'Alkaline earth metal', 'Transition': 'Transition metal',
           'Other_Metal': 'Other metal', 'Metalloids': 'Metalloid', 'Non-Metal': 'Non-metal', 'Halogen': 'Halogen',
           'Noblegas': 'Noble gas', 'Rare_Earth': 'Lanthanide'}
    for z in range(1, 119):
        d = el[z]
        row = dict.fromkeys(cols, '')
        row['atome'], row['symb'], row['nbato'] = d['name'], d['symbol'], str(z)
        row['masseato'] = ABRIDGED.get(z, d['mass'])
        conf = d.get('electronicConfiguration', '') or '-'
        row['elecconf'] = re.sub(r'^(He|Ne|Ar|Kr|Xe|Rn) ', r'[\1] ', conf)
        e = getattr(pt, d['symbol'], None)
        gas = npm.get(z, {}).get('standardState') == 'gas'
        if gas and npm[z].get('density') not in ('', None):
            row['densite'] = f"{float(npm[z]['density']) * 1000:.4g}"  # g/L at 0 degC, 1 atm
        elif e is not None and e.density is not None:
            row['densite'] = f'{e.density:g}'
        mp = d.get('meltingpoint'); bp = d.get('boilingpoint')
        row['melt'] = fmt(float(mp) - 273.15) if mp else ''
        row['boilt'] = fmt(float(bp) - 273.15) if bp else ''
        row['electroneg'] = d.get('electronegativityPauling', '')
        row['ionis'] = d.get('ionization', '')
        cov = pyykko.get(z, '-')
        vdw = d.get('radiusVDW', '-') or '-'
        if z >= 84 and vdw == '2':
            # From polonium on BODR writes 2 A for every element its van der Waals sources
            # (Bondi 1964, Batsanov 2001) do not cover; only Th and U carry a real value there.
            vdw = '-'
        row['rayon'] = f'{cov} / - / {vdw}'
        ox = str(npm.get(z, {}).get('oxidationStates', '')).strip()
        row['oxi'] = ', '.join(('+' + t if t.lstrip('-').isdigit() and not t.startswith('-') and t != '0' else t)
                               for t in (x.strip() for x in ox.split(',')) if t) or '-'
        if mp:
            t = 25.0
            mpc = float(mp) - 273.15; bpc = float(bp) - 273.15 if bp else None
            row['etat'] = 'Solid' if mpc > t else ('Liquid' if bpc is None or bpc > t else 'Gas')
        else:
            row['etat'] = '-'
        f = fam.get(d.get('family', ''), '-')
        if 57 <= z <= 71: f = 'Lanthanide'
        if 89 <= z <= 103: f = 'Actinide'
        row['famille'] = f
        sg = cry.get(d['symbol'])
        row['cristallo'] = crystal_name(sg) if sg else '-'
        # radioactive isotopes: the five longest-lived, t1/2 >= 1 s
        cands = []
        for i in iso.get(z, []):
            if 'halfLife' not in i: continue
            try: hl = float(i['halfLife'])
            except ValueError: continue
            if i.get('hlunit') == 'units:y': hl *= YEAR
            if hl < 1: continue
            cands.append((hl, i))
        listed = {i['A'] for _, i in cands}
        for name, (hl, text, mode) in nubase.items():
            sym, a = name.split('-')
            if sym == d['symbol'] and int(a) not in listed:
                cands.append((hl, {'A': int(a)}))
        cands = [(nubase.get(f"{d['symbol']}-{i['A']}", (hl,))[0], i) for hl, i in cands]
        cands.sort(key=lambda c: -c[0])
        stable = [i['A'] for i in iso.get(z, []) if 'relativeAbundance' in i and 'halfLife' not in i]
        for k, (hl, i) in enumerate(cands[:5], start=1):
            natural = 'relativeAbundance' in i
            row[f'iso{k}'] = f"{i['A']}{'*' if natural else ''}"
            typed = nubase.get(f"{d['symbol']}-{i['A']}")
            row[f'demie{k}'] = typed[1] if typed else fmt_halflife(hl)
            mode = typed[2] if typed else decay_text(i)
            if not mode:
                mode = known_modes.get(f"{d['symbol']}-{i['A']}", '')
            if not mode and stable and z <= 83:
                # beyond the heaviest stable isotope beta- is the principal mode, below the lightest
                # electron capture / beta+ (epsilon); isotopes between stable ones keep BODR's entry
                if i['A'] > max(stable): mode = 'b-'
                elif i['A'] < min(stable): mode = 'e'
            if not mode:
                mode = known_modes.get(f"{d['symbol']}-{i['A']}", '')
            row[f'rayon{k}'] = mode
        for c in cols:
            if (z, c) in fixes:
                row[c] = fixes[(z, c)]
        w.writerow([row[c] for c in cols])

if __name__ == '__main__':
    main()
