#!/usr/bin/python3
"""Number the spectroscopy chart data and write the four spectroscopy tables from it.

The hand-typed files under data/spectro/ are the master copy; this script
  - numbers the proton and carbon entries in file order (a motif's lines stay together)
    and gives each its picture number,
  - recomputes the overview entries from the entries of each class (lowest and highest
    shift of the class, with the sources of the lines it spans), and the OH/NH overview
    from the measured bars of the common kinds of OH and NH,
  - numbers the infrared entries,
and writes RMN1Hspectro.csv, RMN13Cspectro.csv, IRgraphe.csv and IRvalues.csv.
It stops on anything the page could not draw: a range outside the scale, an upper limit
below the lower one, a source missing from sources.csv, a motif split over the file.
Run: /usr/bin/python3 data/tools/spectro.py   (from the repository root)
"""
import csv, os, sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
SPECTRO = os.path.join(ROOT, 'spectro')
TABLES = os.path.join(ROOT, 'tables')

NMR_HEADER = ['entry', 'picture', 'motif', 'class', 'kind', 'label', 'low', 'high', 'sources']
IR_HEADER = ['entry', 'groupe', 'motif', 'bond', 'vibration', 'low', 'high', 'intensity', 'width',
             'partner', 'sources']

# The O–H and N–H classes each reach across most of the scale, so their overview shows the
# common kinds of OH and NH instead: each line spans the measured (5–95 %) bars of its
# entries, and not the textbook ranges, whose generous lower limits would hide the
# differences. Chelated phenols have their own entry and stay out of the phenol line.
OH_NH_GROUPS = [
    ('alcohol O–H', ['R–OH (alcohol)', 'OH, primary alcohol (CH2OH)', 'OH, secondary alcohol',
                     'OH, tertiary alcohol']),
    ('phenol O–H', ['Ar–OH (phenol)']),
    ('carboxylic acid O–H', ['COOH (carboxylic acid)']),
    ('amine N–H, alkyl', ['R–NH2, R2NH (amine)', 'NH2, alkylamine', 'NH, dialkylamine']),
    ('amide N–H', ['C(=O)NH (amide)', 'NH2, primary amide', 'NH, secondary amide (alkyl)',
                   'NH, anilide (ArNH–CO)', 'NH, lactam']),
]

# Overview entries come first in each list: (name, lines shown). A line is a class, or a
# group (caption, entries) spanning the measured bars of those entries. An empty list
# stands for every class of the list: those the other overviews name, in their order, then
# the rest in the order they first appear.
PROTON_OVERVIEWS = [
    ('Overview: all protons', []),
    ('Overview: sp3 C–H',
     ['C–H, alkyl', 'C–H next to C=C or aryl', 'C–H next to C=O or C≡N', 'C–H next to N',
      'C–H next to S', 'C–H next to O', 'C–H next to halogen', 'C–H next to Si, P, B, metal']),
    ('Overview: sp2 and sp C–H',
     ['≡C–H, alkyne', '=C–H, alkene', 'Ar–H, aromatic', 'heteroaromatic H', 'H–C=O, aldehyde and formyl']),
    ('Overview: OH and NH', OH_NH_GROUPS),
]
CARBON_OVERVIEWS = [('Overview: all carbons', [])]

# Titles of the six infrared charts.
IR_TITLES = {1: 'Aliphatics, aliphatics halide', 2: 'Oxygen-containing compounds',
             3: 'Nitrogen-containing compounds', 4: 'Sulfur, Phosphorous, Silicium',
             5: 'Aromatics', 6: 'Functionalized aromatics'}
# Headings of the bond table, one per chart, short enough for its first column.
IR_HEADINGS = {1: 'Aliphatics, halides', 2: 'Oxygen compounds', 3: 'Nitrogen compounds',
               4: 'S, P, Si compounds', 5: 'Aromatics', 6: 'Aryl derivatives'}
INTENSITIES = {'s', 'm', 'w', 'v', 'w-m', 'm-s'}
WIDTHS = {'', 'broad', 'sharp'}
PARTNERS = {'O', 'N', 'HC', 'PI', 'Br', 'Cl', 'SF', 'other'}


def read(path):
    with open(path, encoding='utf-8', newline='') as f:
        return list(csv.reader(f))


def write(path, header, rows):
    with open(path, 'w', encoding='utf-8', newline='') as f:
        w = csv.writer(f, lineterminator='\n')
        w.writerow(header)
        w.writerows(rows)


def fail(msg):
    sys.exit('spectro.py: ' + msg)


def number(text):
    """Shift or wavenumber as typed; keeps the typed figures for writing back."""
    try:
        return float(text)
    except ValueError:
        fail(f'not a number: {text!r}')


def plain(x):
    return f'{x:g}'


def check_sources(codes, known, where):
    for code in codes.split(';'):
        if code not in known:
            fail(f'{where}: source {code!r} is not in sources.csv')


def motif_order(rows, col):
    """Motifs in file order; a motif whose lines are not together is an error."""
    order, seen = [], set()
    for r in rows:
        m = r[col]
        if order and order[-1] == m:
            continue
        if m in seen:
            fail(f'the lines of {m!r} are not together')
        seen.add(m)
        order.append(m)
    return order


def group_span(name, lines, caption, motifs):
    """Lowest and highest limit of the measured bars of the motifs, with their sources."""
    bars = []
    for m in motifs:
        mine = [r for r in lines if r[2] == m and r[4] == 'measured']
        if not mine:
            fail(f'{name}: overview line {caption!r}: {m!r} has no measured bar')
        bars += mine
    return span(bars)


def span(rows):
    """Lowest and highest limit of the rows, with their sources in order, each once."""
    srcs = []
    for r in rows:
        for s in r[8].split(';'):
            if s not in srcs:
                srcs.append(s)
    return min(number(r[6]) for r in rows), max(number(r[7]) for r in rows), ';'.join(srcs)


def nmr(name, overviews, top, first_picture, limit, known):
    path = os.path.join(SPECTRO, name + '.csv')
    rows = read(path)
    if rows[0] != NMR_HEADER:
        fail(f'{path}: header must be {",".join(NMR_HEADER)}')
    overview_names = {o[0] for o in overviews}
    lines = [r for r in rows[1:] if r[2] not in overview_names]
    for r in lines:
        where = f'{name} {r[2]!r} {r[5]!r}'
        lo, hi = number(r[6]), number(r[7])
        if not (0 <= lo <= hi <= top):
            fail(f'{where}: {lo}..{hi} is not a range within 0..{top}')
        if r[4] not in ('range', 'measured', 'shift') or (r[4] == 'shift' and lo != hi):
            fail(f'{where}: kind must be range, measured, or shift with one value')
        if not r[3]:
            fail(f'{where}: no class')
        check_sources(r[8], known, where)
    classes = []
    for r in lines:
        if r[3] not in classes:
            classes.append(r[3])
    envelope = {}
    for c in classes:
        envelope[c] = span([r for r in lines if r[3] == c])
    named = [c for _, cs in overviews for c in cs if isinstance(c, str)]
    for c in named:
        if c not in envelope:
            fail(f'{name}: overview class {c!r} has no entry')
    # The overview of everything shows the classes in the order the other overviews do.
    everything = named + [c for c in classes if c not in named]
    out = []
    for k, (title, cs) in enumerate(overviews):
        for c in (cs or everything):
            lo, hi, srcs = envelope[c] if isinstance(c, str) else group_span(name, lines, *c)
            out.append([str(k + 1), str(1000 + k), title, '', 'range', c if isinstance(c, str) else c[0],
                        plain(lo), plain(hi), srcs])
    motifs = motif_order(lines, 2)
    if len(overviews) + len(motifs) > limit:
        fail(f'{name}: more than {limit} entries')
    for i, m in enumerate(motifs):
        entry = len(overviews) + i + 1
        picture = entry - first_picture
        for r in lines:
            if r[2] == m:
                out.append([str(entry), str(picture)] + r[2:])
    write(path, NMR_HEADER, out)
    write(os.path.join(TABLES, name + '.csv'), [ 'motif' if name == 'RMN1Hspectro' else 'motif2'],
          [[o[0]] for o in overviews] + [[m] for m in motifs])
    return len(overviews) + len(motifs)


def ir(known):
    path = os.path.join(SPECTRO, 'IRgraphe.csv')
    rows = read(path)
    if rows[0] != IR_HEADER:
        fail(f'{path}: header must be {",".join(IR_HEADER)}')
    lines = rows[1:]
    for r in lines:
        where = f'IRgraphe {r[2]!r} {r[3]} {r[4]}'
        lo, hi = number(r[5]), number(r[6])
        if not (400 <= lo <= hi <= 4000):
            fail(f'{where}: {lo}..{hi} is not a band within 400..4000 cm-1')
        if int(r[1]) not in IR_TITLES:
            fail(f'{where}: no infrared chart {r[1]}')
        if r[7] not in INTENSITIES or r[8] not in WIDTHS or r[9] not in PARTNERS:
            fail(f'{where}: intensity, width or partner class not one of the documented values')
        check_sources(r[10], known, where)
    motifs = motif_order(lines, 2)
    group = {}
    for r in lines:
        if group.setdefault(r[2], r[1]) != r[1]:
            fail(f'{r[2]!r} is on two charts')
    out = []
    for i, m in enumerate(motifs):
        for r in lines:
            if r[2] == m:
                out.append([str(i + 1)] + r[1:])
    write(path, IR_HEADER, out)
    write(os.path.join(TABLES, 'IRgraphe.csv'), ['motif3', 'groupe'], [[m, group[m]] for m in motifs])
    values = []
    for g, title in IR_HEADINGS.items():
        band_rows = [r for r in out if int(r[1]) == g]
        if not band_rows:
            continue
        values.append([title, '', ''])
        for r in band_rows:
            values.append([r[2], f'{r[3]} {r[4]}', r[5] if r[5] == r[6] else f'{r[5]}-{r[6]}'])
    write(os.path.join(TABLES, 'IRvalues.csv'), ['group', 'molec', 'wave'], values)
    return len(motifs), sum(1 for v in values if v[1])


def main():
    src = read(os.path.join(SPECTRO, 'sources.csv'))
    known = {r[0] for r in src[1:]}
    n1 = nmr('RMN1Hspectro', PROTON_OVERVIEWS, 15, 3, 250, known)
    n13 = nmr('RMN13Cspectro', CARBON_OVERVIEWS, 230, 0, 418, known)
    nir, nbonds = ir(known)
    print(f'RMN1Hspectro {n1} entries, RMN13Cspectro {n13}, IRgraphe {nir}, IRvalues {nbonds} bonds')


if __name__ == '__main__':
    main()
