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

UNIT = {'y': YEAR, 'd': 86400, 'h': 3600, 'min': 60, 's': 1}
BODR_YEAR = 365 * 86400  # BODR turned half-lives given in years into seconds with 365-day years

def fmt_number(v, unit):
    if v >= 1e5: return f'{v:.3g}'.replace('e+0', 'E').replace('e+', 'E') + ' ' + unit
    return f'{float(f"{v:.4g}"):g} {unit}'

def fmt_halflife(sec):
    for unit, size in UNIT.items():
        if sec >= size or unit == 's':
            return fmt_number(sec / size, unit)

def bodr_halflife_text(text, unit_attr):
    """BODR's half-life written with the digits its source had. Values tagged in years are
    read as years. Long half-lives tagged in seconds are year values that BODR multiplied by
    a 365-day year and rounded to six figures (Ra-226: 5.04576E10 s = 1600 x 31 536 000 s);
    the year value is recovered from them, so 1600 y does not come back as "1599 y"."""
    v = float(text)
    if unit_attr == 'units:y':
        return v * YEAR, fmt_number(v, 'y')
    if v >= YEAR:
        years = v / BODR_YEAR
        for nd in range(1, 6):
            cand = float(f'{years:.{nd}g}')
            if float(f'{cand * BODR_YEAR:.6g}') == v:
                return cand * YEAR, fmt_number(cand, 'y')
    return v, fmt_halflife(v)

def halflife_seconds(text):
    value, unit = text.split()
    return float(value) * UNIT[unit]

def decay_text(d):
    modes = []
    for key, txt in (('alphaDecay', 'a'), ('betaminusDecay', 'b-'), ('betaplusDecay', 'b+'), ('ecDecay', 'e')):
        if key + 'Likeliness' in d:
            modes.append((float(d[key + 'Likeliness']), txt))
    modes.sort(reverse=True)
    return ', '.join(t for _, t in modes)

def read_typed_nuclides():
    """data/tools/nuclides.csv: nuclides whose half-life or mode is typed from a publication
    (NUBASE2020 unless the note names another), those BODR lacks, and those it wrongly gives a
    half-life for ("stable"). An empty half-life or mode keeps BODR's; the note says why the
    row is there and is carried into the half-life cross-check."""
    out = {}
    with open(os.path.join(HERE, 'nuclides.csv'), encoding='utf-8') as f:
        for r in csv.DictReader(f):
            out[r['nuclide']] = r
    return out

# Atomic masses (u) of python3-periodictable (mass.py, after the Atomic Mass Evaluation) decide
# whether a decay mode is possible at all; 1 u = 931.494 MeV, 2 m_e c^2 = 1.022 MeV.
def q_value(z, a, mode):
    import periodictable as pt
    def mass(zz, aa):
        try: return pt.elements[zz][aa].mass
        except (KeyError, IndexError, AttributeError): return None
    daughter = {'b-': (z + 1, a), '2b-': (z + 2, a), 'e': (z - 1, a), 'b+': (z - 1, a), 'a': (z - 2, a - 4)}[mode]
    m, md = mass(z, a), mass(*daughter)
    if m is None or md is None or daughter[0] < 1: return None
    q = (m - md - (mass(2, 4) if mode == 'a' else 0)) * 931.494
    return q - 1.022 if mode == 'b+' else q

# The three natural decay series, parent to daughter along the main branch and the side branches
# that still feed it (NUBASE2020 modes). Every member occurs in nature wherever its primordial
# parent does; each link is checked below to be an alpha or beta- step.
DECAY_SERIES = (
    ('U-238', 'Th-234', 'Pa-234', 'U-234', 'Th-230', 'Ra-226', 'Rn-222', 'Po-218', 'Pb-214', 'Bi-214', 'Po-214',
     'Pb-210', 'Bi-210', 'Po-210', 'Pb-206'),
    ('U-235', 'Th-231', 'Pa-231', 'Ac-227', 'Th-227', 'Ra-223', 'Rn-219', 'Po-215', 'Pb-211', 'Bi-211', 'Tl-207',
     'Pb-207'),
    ('Ac-227', 'Fr-223', 'Ra-223'),
    ('Th-232', 'Ra-228', 'Ac-228', 'Th-228', 'Ra-224', 'Rn-220', 'Po-216', 'Pb-212', 'Bi-212', 'Po-212', 'Pb-208'),
    ('Bi-212', 'Tl-208', 'Pb-208'),
)
# Made by cosmic rays in the atmosphere and in rock, and found there (D. Lal, B. Peters, "Cosmic
# ray produced radioactivity on the earth", Handbuch der Physik 46/2, Springer 1967, 551).
COSMOGENIC = ('H-3', 'Be-7', 'Be-10', 'C-14', 'Na-22', 'Al-26', 'Cl-36', 'Kr-81')

def natural_series_members():
    import periodictable as pt
    z_of = lambda symbol: pt.elements.symbol(symbol).number
    members = set(COSMOGENIC)
    for series in DECAY_SERIES:
        for parent, daughter in zip(series, series[1:]):
            (ps, pa), (ds, da) = (n.split('-') for n in (parent, daughter))
            members.update((parent, daughter))
            step = (int(pa) - int(da), z_of(ds) - z_of(ps))
            assert step in ((0, 1), (4, -2)), f'{parent} -> {daughter} is neither an alpha nor a beta- step'
    return members

NATURAL = natural_series_members()

# Below phosphorus a nuclide that can emit a positron of more than 1 MeV does so almost always:
# electron capture stays under 1 % there (W. Bambynek et al., Rev. Mod. Phys. 1977, 49, 77),
# as for C-11, N-13 and O-15. Heavier nuclides keep epsilon unless an evaluation gives both branches.
POSITRON_MAX_Z = 15
POSITRON_MIN_MEV = 1.0

def isotopes(z, symbol, bodr, typed, known_modes):
    """The five longest-lived radioactive nuclides (ground states, half-life of 1 s or more)."""
    cands = {}
    if z < 104:
        # Above rutherfordium BODR carries the first reports of each nuclide (Fl-289 21 s, later
        # measured near 2 s); without an evaluated value to hand they are left out, not shown wrong.
        for i in bodr:
            if 'halfLife' not in i: continue
            try: sec, text = bodr_halflife_text(i['halfLife'], i.get('hlunit'))
            except ValueError: continue
            cands[i['A']] = {'A': i['A'], 'sec': sec, 'text': text, 'mode': decay_text(i),
                             'natural': 'relativeAbundance' in i, 'bodr': i}
    for name, r in typed.items():
        sym, a = name.split('-')
        if sym != symbol: continue
        a = int(a)
        if r['halflife'] == 'stable':
            cands.pop(a, None)
            continue
        n = cands.setdefault(a, {'A': a, 'natural': any(i['A'] == a and 'relativeAbundance' in i for i in bodr)})
        if r['halflife']:
            n['sec'], n['text'] = halflife_seconds(r['halflife']), r['halflife']
        if r['mode']:
            n['mode'] = r['mode']
        if r['natural']:
            n['natural'] = r['natural'] == 'yes'
        assert 'text' in n, name + ': no half-life'
    chosen = sorted((n for n in cands.values() if n['sec'] >= 1), key=lambda n: -n['sec'])[:5]
    stable = [i['A'] for i in bodr if 'relativeAbundance' in i and 'halfLife' not in i]
    for n in chosen:
        name = f"{symbol}-{n['A']}"
        mode = n.get('mode', '')
        if not mode:
            mode = known_modes.get(name, '')
        if not mode and stable and z <= 83:
            # beyond the heaviest stable isotope beta- is the principal mode, below the lightest
            # electron capture / beta+ (epsilon); isotopes between stable ones keep BODR's entry
            if n['A'] > max(stable): mode = 'b-'
            elif n['A'] < min(stable): mode = 'e'
        if mode == 'e' and z <= POSITRON_MAX_Z:
            q = q_value(z, n['A'], 'b+')
            if q is not None and q > POSITRON_MIN_MEV:
                mode = 'b+'
        for m in filter(None, mode.split(', ')):
            q = q_value(z, n['A'], m)
            assert q is None or q > 0, f'{name}: {m} is not possible (Q = {q:.3f} MeV)'
        n['mode'] = mode
        if name in NATURAL:
            n['natural'] = True
    return chosen

# Second source for half-lives: python3-periodictable's neutron activation table (activation.dat,
# after B. Shleien et al., Handbook of Health Physics and Radiological Health, 1998) and its
# neutron scattering table (nsf.py, after V. F. Sears, Neutron News 1992, 3, 26), which give
# half-lives for the products of activation and for a few actinides. Neither comes from BODR.
AGREE = 1.1

def second_source_halflives():
    import periodictable
    base = os.path.dirname(periodictable.__file__)
    out = {}
    units = {'y': YEAR, 'd': 86400, 'h': 3600, 'm': 60, 's': 1}
    with open(os.path.join(base, 'activation.dat'), encoding='latin-1') as f:
        for line in f:
            col = line.rstrip('\n').split('\t')
            if len(col) < 10 or not col[1].strip().isdigit(): continue
            # ground states only: flags s, t, * and + mark daughters, m an isomer
            m = re.match(r'^([A-Z][a-z]?-\d+)[st*+]*$', col[7].strip())
            if not m or col[9].strip() not in units: continue
            try: sec = float(col[8]) * units[col[9].strip()]
            except ValueError: continue
            out.setdefault(m[1], (sec, 'periodictable activation.dat'))
    src = open(os.path.join(base, 'nsf.py'), encoding='utf-8').read()
    for m in re.finditer(r'^\d+-([A-Z][a-z]?)-(\d+),([0-9.E+-]+) ([YS]),', src, re.M):
        out.setdefault(f'{m[1]}-{m[2]}', (float(m[3]) * (YEAR if m[4] == 'Y' else 1), 'periodictable nsf.py'))
    return out

def write_halflife_check(checks):
    """data/tools/halflife_check.csv: every half-life shown, beside the second source's value."""
    second = second_source_halflives()
    with open(os.path.join(HERE, 'halflife_check.csv'), 'w', encoding='utf-8', newline='') as f:
        w = csv.writer(f, lineterminator='\n')
        w.writerow(['nuclide', 'shown', 'second', 'second_source', 'status', 'note'])
        for name, text, note in checks:
            if name not in second:
                w.writerow([name, text, '', '', 'unchecked', note])
                continue
            sec, source = second[name]
            ratio = halflife_seconds(text) / sec
            status = 'agrees' if 1 / AGREE <= ratio <= AGREE else 'differs'
            assert status == 'agrees' or note, f'{name}: {text} differs from {fmt_halflife(sec)} ({source}) without a note'
            w.writerow([name, text, fmt_halflife(sec), source, status, note])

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
    fixes, fixes_source, transitions = {}, {}, []
    with open(os.path.join(HERE, 'elements_fixes.csv'), encoding='utf-8') as f:
        for r in csv.DictReader(f):
            fixes[(int(r['Z']), r['column'])] = r['value']
            fixes_source[(int(r['Z']), r['column'])] = r['source']
    known_modes = {}
    with open(os.path.join(HERE, 'decay_modes.csv'), encoding='utf-8') as f:
        for r in csv.DictReader(f):
            known_modes[r['nuclide']] = r['mode']
    typed = read_typed_nuclides()
    checks = []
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
        for k, n in enumerate(isotopes(z, d['symbol'], iso.get(z, []), typed, known_modes), start=1):
            row[f'iso{k}'] = f"{n['A']}{'*' if n['natural'] else ''}"
            row[f'demie{k}'] = n['text']
            row[f'rayon{k}'] = n['mode']
            checks.append((f"{d['symbol']}-{n['A']}", n['text'], typed.get(f"{d['symbol']}-{n['A']}", {}).get('note', '')))
        for c in cols:
            if (z, c) in fixes:
                row[c] = fixes[(z, c)]
        for c, bkey, nkey in (('melt', 'meltingpoint', 'meltingPoint'), ('boilt', 'boilingpoint', 'boilingPoint')):
            b, n = d.get(bkey), npm.get(z, {}).get(nkey)
            b = fmt(float(b) - 273.15) if b else ''
            n = fmt(float(n) - 273.15) if n not in ('', None) else ''
            if b or n or row[c]:
                transitions.append([z, d['symbol'] if z not in (113, 115, 117, 118) else row['symb'], c, b, n, row[c],
                                    fixes_source.get((z, c), 'BODR' if row[c] == b and b else '')])
        w.writerow([row[c] for c in cols])
    write_halflife_check(checks)
    # Melting and boiling points beside both packaged sources, for the rule the data check holds them to
    with open(os.path.join(HERE, 'transitions_check.csv'), 'w', encoding='utf-8', newline='') as f:
        tw = csv.writer(f, lineterminator='\n')
        tw.writerow(['Z', 'symbol', 'column', 'bodr', 'npm', 'shown', 'source'])
        tw.writerows(transitions)

if __name__ == '__main__':
    main()
