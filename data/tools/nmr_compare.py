#!/usr/bin/python3
"""Compares data/tables/RMN1H.csv and RMN13C.csv, typed from Gottlieb, Kotlyar, Nudelman
(J. Org. Chem. 1997, 62, 7512) and Fulmer et al. (Organometallics 2010, 29, 2176), with the
transcription of the same tables in the npm package nmr-processing 22.22.1.

That package is CC-BY-NC-SA-4.0: it is only read here, to find typing slips; nothing of it
is copied into the tables or shipped. Every shift in our tables must equal one the package
gives for the same compound in the same deuterated solvent; the rows of deuterated solvents
themselves (which the package does not list) must lie within the deuterium isotope shift
of the protio compound's own row (0.05 ppm for 1H, 1 ppm for 13C).

  (cd /tmp && npm install nmr-processing@22.22.1)
  NMR_PROCESSING_DIR=/tmp/node_modules/nmr-processing /usr/bin/python3 data/tools/nmr_compare.py
"""
import csv
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
COLUMNS = ["CDCl₃", "(CD₃)₂CO", "(CD₃)₂SO", "C₆D₆", "CD₃CN", "CD₃OD", "D₂O"]
# Our names where the package spells the compound differently.
ALIASES = {"tert-butyl alcohol": "tert -butyl alcohol", "dioxane": "1,4-dioxane",
           "1,2-dimethoxyethane": "dme"}
# Protio compound whose row each deuterated solvent's own signals are compared with
# (none here for DMSO-d6 and D2O: their protio rows are not in the table).
SOLVENT_OF_COLUMN = ["Chloroform", "Acetone", None, "Benzene", "Acetonitrile", "Methanol", None]

JS = """
const m = require(process.argv[1] + '/dist/nmr-processing.js');
const cols = JSON.parse(process.argv[2]);
const out = [];
for (const [nucleus, list] of [['1H', m.protonImpurities], ['13C', m.carbonImpurities]])
  for (const e of list) {
    const k = cols.indexOf(e.solvent);
    if (k < 0) continue;
    for (const r of e.ranges) for (const s of r.signals) out.push([nucleus, e.names[0], k, s.delta, s.multiplicity || '']);
  }
console.log(JSON.stringify(out));
"""


def key(name):
    n = name.lower().rstrip("ᶠ").strip()
    return ALIASES.get(n, n)


def table(name, first_shift):
    """(compound, group, column, shift, multiplicity) for every filled shift cell."""
    rows = list(csv.reader(open(os.path.join(ROOT, "data/tables", name), encoding="utf-8")))[1:]
    current, out = None, []
    for r in rows:
        current = r[0] or current
        for k in range(7):
            if r[first_shift + k]:
                out.append((current, r[1], k, r[first_shift + k], r[2] if first_shift == 3 else ""))
    return out


def main():
    pkg_dir = os.environ.get("NMR_PROCESSING_DIR")
    if not pkg_dir:
        sys.exit("set NMR_PROCESSING_DIR to the installed nmr-processing package")
    data = json.loads(subprocess.run(["node", "-e", JS, pkg_dir, json.dumps(COLUMNS)],
                                     check=True, capture_output=True, text=True).stdout)
    failures, compared, own = [], 0, 0
    for nucleus, file, first, tolerance in (("1H", "RMN1H.csv", 3, 0.05), ("13C", "RMN13C.csv", 2, 1.0)):
        shifts = {}
        for n, name, k, delta, multiplicity in data:
            if n == nucleus:
                shifts.setdefault((key(name), k), []).append((delta, multiplicity))
        rows = table(file, first)
        for compound, group, k, text, multiplicity in rows:
            value = float(text)
            if compound.startswith("Solvent"):
                protio = SOLVENT_OF_COLUMN[k]
                near = [float(v) for c, g, kk, v, m in rows if c == protio and kk == k]
                own += protio is not None
                if protio and not any(abs(value - v) <= tolerance for v in near):
                    failures.append(f"{nucleus} {compound} {group} column {k}: {text}, protio {near}")
                continue
            known = shifts.get((key(compound), k))
            compared += 1
            same = [m for d, m in known or [] if abs(value - d) < 0.005]
            if not same:
                failures.append(f"{nucleus} {compound} {group} column {k}: {text}, package {known}")
            # The package leaves coupled multiplets (t, q, d, sep) blank; compare the rest.
            elif multiplicity and all(m and m != multiplicity for m in same):
                failures.append(f"{nucleus} {compound} {group} column {k}: {multiplicity}, package {same}")
    print(f"{compared} shifts equal to the package's, {own} solvent signals checked against "
          f"their protio rows", file=sys.stderr)
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()
