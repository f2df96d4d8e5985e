#!/usr/bin/python3
"""Writes data/tables/Solvants.csv from the hand-typed handbook values in
data/tools/solvents.csv and the structures in data/solvents-smiles.csv.

The molar mass is computed here from the SMILES, never typed: RDKit gives the formula,
and the atomic weights are those of the element table (CIAAW 2021 abridged), so both
tables agree. Before writing, every row is checked; any failure stops the script:
  - both files list the same solvents in the same order;
  - CAS registry numbers have a valid check digit;
  - melting point below boiling point;
  - molar refraction from density and refractive index (Lorentz-Lorenz) within 5 % of
    the Wildman-Crippen estimate from the structure, which catches a slip in either value;
  - melting and boiling points within 3 degC of Debian's chemical-structures-data where
    that collection holds the same compound (matched by InChI), when it is installed.
Run from the repository root: /usr/bin/python3 data/tools/solvents.py
"""
import csv
import glob
import io
import os
import re
import sys
import xml.etree.ElementTree as ET

from rdkit import Chem, RDLogger
from rdkit.Chem import Crippen, Descriptors

from openbabel import pybel  # Debian's RDKit is built without InChI

pybel.ob.obErrorLog.SetOutputLevel(0)

RDLogger.DisableLog("rdApp.*")
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TYPED = os.path.join(ROOT, "data/tools/solvents.csv")
SMILES = os.path.join(ROOT, "data/solvents-smiles.csv")
OUT = os.path.join(ROOT, "data/tables/Solvants.csv")
ELEMENTS = os.path.join(ROOT, "data/tables/Elements.csv")
CML_DIR = "/usr/share/chemical-structures"

# Where the second source disagrees, the handbook value stays and the disagreement is
# listed in data/SOURCES.md; anything not named here must agree.
KNOWN_DISAGREEMENTS = {
    ("Acetonitrile", "mp"), ("Isobutanol", "mp"), ("1-Propanol", "mp"),
}
# Carbon disulfide is far more polarisable than the atom-type estimate allows for.
REFRACTION_EXCEPTIONS = {"Carbon disulfide"}
REFRACTION_TOLERANCE = 0.05


def cas_ok(cas):
    m = re.fullmatch(r"(\d{2,7})-(\d{2})-(\d)", cas)
    if not m:
        return False
    digits = (m.group(1) + m.group(2))[::-1]
    return sum((i + 1) * int(d) for i, d in enumerate(digits)) % 10 == int(m.group(3))


def atomic_weights():
    return {r["symb"]: float(r["masseato"]) for r in csv.DictReader(open(ELEMENTS, encoding="utf-8"))}


def formula_mass(mol, weights):
    mol = Chem.AddHs(mol)
    return sum(weights[a.GetSymbol()] for a in mol.GetAtoms())


def cml_points():
    """InChI (without prefix and version) -> (mp, bp) from chemical-structures-data."""
    out = {}
    ns = {"c": "http://www.xml-cml.org/schema"}
    for path in glob.glob(CML_DIR + "/**/*.cml", recursive=True):
        try:
            root = ET.parse(path).getroot()
        except ET.ParseError:
            continue
        ident = root.find("c:identifier[@convention='iupac:inchi']", ns)
        if ident is None:
            continue
        key = ident.get("value").split("/", 1)[1]
        pts = {}
        for prop in root.iter("{http://www.xml-cml.org/schema}scalar"):
            ref = prop.get("dictRef")
            if ref in ("cml:mp", "cml:bp"):
                try:
                    pts[ref] = float(prop.text)
                except (TypeError, ValueError):  # "> 300" and empty values: nothing to compare
                    pass
        out[key] = (pts.get("cml:mp"), pts.get("cml:bp"), os.path.relpath(path, CML_DIR))
    return out


def main():
    typed = list(csv.DictReader(open(TYPED, encoding="utf-8")))
    smiles = list(csv.DictReader(open(SMILES, encoding="utf-8")))
    errors = []
    if [r["solvant"] for r in typed] != [r["solvant"] for r in smiles]:
        sys.exit("solvents.csv and solvents-smiles.csv list different solvents or orders")
    cml = cml_points() if os.path.isdir(CML_DIR) else {}
    weights = atomic_weights()
    compared = 0
    unmatched = []
    out = io.StringIO()
    w = csv.writer(out, lineterminator="\n")
    w.writerow(["solvant", "massemol", "massevol", "tempfus", "tempebul", "cas", "indicerefrac"])
    for t, s in zip(typed, smiles):
        name = t["solvant"]
        mass = ""
        if s["smiles"]:
            mol = Chem.MolFromSmiles(s["smiles"])
            if mol is None:
                errors.append(f"{name}: SMILES does not parse")
                continue
            mass = f"{formula_mass(mol, weights):.2f}"
            if abs(formula_mass(mol, weights) - Descriptors.MolWt(mol)) > 0.05:
                errors.append(f"{name}: formula mass disagrees with RDKit's own weights")
            if t["massevol"] and t["indicerefrac"]:
                n = float(t["indicerefrac"])
                r_exp = (n * n - 1) / (n * n + 2) * Descriptors.MolWt(mol) / float(t["massevol"])
                r_est = Crippen.MolMR(mol)
                if abs(r_exp / r_est - 1) > REFRACTION_TOLERANCE and name not in REFRACTION_EXCEPTIONS:
                    errors.append(f"{name}: molar refraction {r_exp:.2f} vs estimate {r_est:.2f}")
            inchi = pybel.readstring("smi", s["smiles"]).write("inchi").strip().split("/", 1)[1]
            if inchi not in cml:
                unmatched.append(name)
            else:
                mp, bp, path = cml[inchi]
                for label, ours, theirs in (("mp", t["tempfus"], mp), ("bp", t["tempebul"], bp)):
                    if ours and theirs is not None:
                        compared += 1
                        if abs(float(ours) - theirs) > 3:
                            if (name, label) in KNOWN_DISAGREEMENTS:
                                print(f"note: {name} {label} {ours}, {theirs} in {path}", file=sys.stderr)
                                continue
                            errors.append(f"{name}: {label} {ours} vs {theirs} in {path}")
        if t["cas"] and not cas_ok(t["cas"]):
            errors.append(f"{name}: CAS {t['cas']} fails its check digit")
        try:
            if t["tempfus"] and float(t["tempfus"]) >= float(t["tempebul"]):
                errors.append(f"{name}: melting point not below boiling point")
        except ValueError:
            pass
        w.writerow([name, mass, t["massevol"], t["tempfus"], t["tempebul"], t["cas"], t["indicerefrac"]])
    print(f"{len(typed)} solvents; {compared} melting/boiling points compared with "
          f"chemical-structures-data; not found there: {', '.join(unmatched)}", file=sys.stderr)
    if errors:
        sys.exit("\n".join(errors))
    open(OUT, "w", encoding="utf-8").write(out.getvalue())


if __name__ == "__main__":
    main()
