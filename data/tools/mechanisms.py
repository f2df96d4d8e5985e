#!/usr/bin/python3
"""Check data/reactions-mechanisms.csv, the reaction mechanisms drawn as <n>m.gif, with RDKit
(python3-rdkit). The format and the rules are described in data/README.md.

Run from the repository root:
  /usr/bin/python3 data/tools/mechanisms.py --check   check every step; stop at the first fault,
                                                     naming the reaction, step and line
The picture generator (tools/pictures/reactions.py) reads the steps through read() and
parse_step() here, so what is drawn is what was checked.
"""
import collections
import csv
import os
import re
import sys

from rdkit import Chem, RDLogger
from rdkit.Chem.MolStandardize import rdMolStandardize

RDLogger.DisableLog("rdApp.*")
_UNCHARGER = rdMolStandardize.Uncharger()

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
MECHANISMS = os.path.join(REPO, "data", "reactions-mechanisms.csv")
EQUATIONS = os.path.join(REPO, "data", "reactions-smiles.csv")
HEADER = ["orga", "step", "smiles", "arrows", "label", "source"]

Arrow = collections.namedtuple("Arrow", "source target half")
Step = collections.namedtuple("Step", "reactants products")

_ENDPOINT = r"(?:a\d+|b\d+-\d+)"
_ARROW = re.compile(r"^(%s)(~?>)(%s)$" % (_ENDPOINT, _ENDPOINT))


class MechanismError(Exception):
    pass


def endpoint(text):
    """("a", (n,)) for an atom, ("b", (n, m)) with n < m for a bond."""
    if text[0] == "a":
        return "a", (int(text[1:]),)
    n, m = sorted(int(x) for x in text[1:].split("-"))
    if n == m:
        raise MechanismError("bond %s joins an atom to itself" % text)
    return "b", (n, m)


def parse_arrows(text):
    arrows = []
    for word in text.split():
        m = _ARROW.match(word)
        if not m:
            raise MechanismError("unreadable arrow %r" % word)
        arrows.append(Arrow(endpoint(m.group(1)), endpoint(m.group(3)), m.group(2) == "~>"))
    return arrows


def parse_species(smiles):
    """One species as written: its bonds keep the orders given (an aromatic ring written in lower
    case keeps order 1.5, a Kekulé ring its single and double bonds), and a sanitised copy gives
    the hydrogens RDKit adds."""
    params = Chem.SmilesParserParams()
    params.removeHs = False
    params.sanitize = False
    mol = Chem.MolFromSmiles(smiles, params)
    if mol is None:
        raise MechanismError("unreadable SMILES %r" % smiles)
    full = Chem.Mol(mol)
    try:
        Chem.SanitizeMol(full)
    except Exception as e:  # RDKit raises several kinds, all meaning a structure it rejects
        raise MechanismError("impossible structure %r: %s" % (smiles, e))
    for a, b in zip(mol.GetAtoms(), full.GetAtoms()):
        if not a.GetAtomMapNum():
            raise MechanismError("atom %s without a map number in %r" % (a.GetSymbol(), smiles))
        a.SetIntProp("hydrogens", b.GetTotalNumHs())
    return mol


def parse_step(smiles):
    if smiles.count(">>") != 1:
        raise MechanismError("a step is written reactants>>products")
    sides = smiles.split(">>")
    if not all(sides):
        raise MechanismError("a side of the step is empty")
    step = Step(*[[parse_species(s) for s in side.split(".")] for side in sides])
    for name, side in (("reactants", step.reactants), ("products", step.products)):
        numbers = [a.GetAtomMapNum() for m in side for a in m.GetAtoms()]
        twice = sorted({n for n in numbers if numbers.count(n) > 1})
        if twice:
            raise MechanismError("map number %d used twice among the %s" % (twice[0], name))
    return step


class Side:
    """What the checks need of one side of a step, by map number."""

    def __init__(self, species):
        self.element, self.charge, self.hydrogens, self.valence = {}, {}, {}, {}
        self.bonds = {}
        for mol in species:
            for a in mol.GetAtoms():
                n = a.GetAtomMapNum()
                self.element[n] = a.GetSymbol()
                self.charge[n] = a.GetFormalCharge()
                self.hydrogens[n] = a.GetIntProp("hydrogens")
                self.valence[n] = a.GetIntProp("hydrogens")
            for b in mol.GetBonds():
                pair = tuple(sorted((b.GetBeginAtom().GetAtomMapNum(), b.GetEndAtom().GetAtomMapNum())))
                order = b.GetBondTypeAsDouble()
                self.bonds[pair] = order
                for n in pair:
                    self.valence[n] += order

    def order(self, pair):
        return self.bonds.get(pair, 0)

    def nonbonding(self, n):
        """Non-bonding electrons less the atom's valence electrons, which cancel between sides."""
        return -self.charge[n] - self.valence[n]


def name(pair):
    return "%d-%d" % pair


def check_step(step, arrows):
    """Balance, then every change of bond order and of non-bonding electrons against the arrows."""
    left, right = Side(step.reactants), Side(step.products)
    if set(left.element) != set(right.element):
        only = sorted(set(left.element) ^ set(right.element))[0]
        raise MechanismError("atom %d is on one side only: atoms do not balance" % only)
    for n in left.element:
        if left.element[n] != right.element[n]:
            raise MechanismError("atom %d is %s on the left and %s on the right" % (n, left.element[n], right.element[n]))
        if left.hydrogens[n] != right.hydrogens[n]:
            raise MechanismError("atom %d has %d hydrogens on the left and %d on the right: a hydrogen that moves is "
                                 "written as a mapped atom" % (n, left.hydrogens[n], right.hydrogens[n]))
    if sum(left.charge.values()) != sum(right.charge.values()):
        raise MechanismError("charge does not balance: %+d on the left, %+d on the right"
                             % (sum(left.charge.values()), sum(right.charge.values())))

    bond_change = collections.defaultdict(float)
    electron_change = collections.defaultdict(float)
    for arrow in arrows:
        unit = 1 if arrow.half else 2  # electrons moved
        for end, sign in ((arrow.source, -1), (arrow.target, 1)):
            kind, atoms = end
            for n in atoms:
                if n not in left.element:
                    raise MechanismError("arrow names atom %d, which the step does not have" % n)
            if kind == "a":
                electron_change[atoms[0]] += sign * unit
            else:
                bond_change[atoms] += sign * unit / 2
        if arrow.source[0] == "b" and not left.order(arrow.source[1]):
            raise MechanismError("arrow starts at bond %s, which the reactants do not have" % name(arrow.source[1]))
        if arrow.source[0] == "a" and arrow.source == arrow.target:
            raise MechanismError("arrow from atom %d to itself" % arrow.source[1][0])
    for arrow in arrows:
        for kind, atoms in (arrow.source, arrow.target):
            if kind == "b" and not bond_change[atoms]:
                raise MechanismError("arrow at bond %s, which does not change" % name(atoms))

    for pair in sorted(set(left.bonds) | set(right.bonds) | set(bond_change)):
        actual = right.order(pair) - left.order(pair)
        if actual != bond_change[pair]:
            what = ("made" if not left.order(pair) else "broken" if not right.order(pair) else
                    "changed from order %g to %g" % (left.order(pair), right.order(pair)))
            if not actual:
                raise MechanismError("arrows change bond %s, which stays as it is" % name(pair))
            if not bond_change[pair]:
                raise MechanismError("bond %s is %s without an arrow" % (name(pair), what))
            raise MechanismError("bond %s is %s, but the arrows change its order by %+g"
                                 % (name(pair), what, bond_change[pair]))
    for n in sorted(left.element):
        actual = right.nonbonding(n) - left.nonbonding(n)
        if actual != electron_change[n]:
            raise MechanismError("atom %d gains %+g non-bonding electrons, but the arrows give it %+g"
                                 % (n, actual, electron_change[n]))
    check_proton_shifts(step, arrows, left, right)


def check_proton_shifts(step, arrows, left, right):
    """A proton moved within one molecule needs a path. A 1,2- or 1,3-shift from or to a carbon
    (keto-enol, imine-enamine, an alkoxide taking its own C-H) runs through the acid, base or
    solvent present, as two proton transfers; the shortcut is kept only between heteroatoms on the
    same atom (O-C-O, N-C-O), standing for a proton passed on by the solvent. Through a five- or
    six-membered ring (a syn elimination) a proton may move within the molecule, and a hydride or
    a metal's H, which takes its old bond's electrons along, is no proton."""
    where = {}
    for mol in step.reactants:
        index = {a.GetAtomMapNum(): a.GetIdx() for a in mol.GetAtoms()}
        distance = Chem.GetDistanceMatrix(mol)
        for n in index:
            where[n] = (mol, index, distance)
    for h in sorted(n for n in left.element if left.element[n] == "H"):
        before = {x for pair in left.bonds for x in pair if h in pair} - {h}
        after = {x for pair in right.bonds for x in pair if h in pair} - {h}
        if len(before) != 1 or len(after) != 1 or before == after:
            continue
        (x,), (y,) = before, after
        if where[x][0] is not where[y][0]:
            continue  # from one molecule to another
        old, new = ("b", tuple(sorted((h, x)))), ("b", tuple(sorted((h, y))))
        if any(a.source == old and a.target == new for a in arrows):
            continue  # the H takes its old bond's electrons: a hydride or a metal's H
        _, index, distance = where[x]
        apart = int(distance[index[x]][index[y]])
        hetero = left.element[x] != "C" and left.element[y] != "C"
        if apart == 1 or (apart == 2 and not hetero):
            raise MechanismError("proton %d moves from %s%d to %s%d within one molecule (a 1,%d-shift): draw two "
                                 "proton transfers through the acid, base or solvent present"
                                 % (h, left.element[x], x, left.element[y], y, apart + 1))


def plain(mol):
    """Canonical SMILES of a species without its map numbers and written hydrogens."""
    m = Chem.Mol(mol)
    for a in m.GetAtoms():
        a.SetAtomMapNum(0)
    m = Chem.RemoveHs(m, sanitize=False)
    Chem.SanitizeMol(m)
    return Chem.MolToSmiles(m)


def plain_smiles(smiles):
    return Chem.MolToSmiles(Chem.MolFromSmiles(smiles))


def neutral(smiles):
    """A species up to its protons: the neutral form RDKit's uncharger gives (Cl- and HCl alike)."""
    return Chem.MolToSmiles(_UNCHARGER.uncharge(Chem.MolFromSmiles(smiles)))


def check_reaction(orga, steps, equation):
    """Steps: (step number, line, Step) in order. Raises MechanismError naming the step.

    A species a step takes is an equation reactant, something an earlier step made, or a stated
    reagent (acid, base, catalyst, metal, water). The steps form one connected chain: each takes
    something an earlier step made or makes something a later step takes, so a catalyst's
    activation or a reagent made in situ may stand first or apart; the first step takes an
    equation reactant or feeds a later step. A step that takes the equation's reactants alone and
    makes one of its products is a second path (the other regio-isomer) and joins the chain. The last step makes one of the equation's products
    exactly or gives back a stated reagent an earlier step took, closing a catalytic cycle.
    Every reactant of the equation is taken and every product made by some step up to protons,
    so a by-product written HCl may be made as chloride beside the base's conjugate acid."""
    left, right = [[plain_smiles(s) for s in side.split(".")] for side in equation.split(">>")]
    takes = [{plain(m) for m in step.reactants} for _, _, step in steps]
    makes = [{plain(m) for m in step.products} for _, _, step in steps]
    group = list(range(len(steps)))  # union-find over steps joined by a species passed on

    def root(i):
        while group[i] != i:
            i = group[i]
        return i

    made, reagents = set(), set()
    for i, (number, line, step) in enumerate(steps):
        where = "%s, step %d (line %d): " % (orga, number, line)
        feeds = [j for j in range(i + 1, len(steps)) if makes[i] & takes[j]]
        if i == 0 and not takes[i] & set(left) and not feeds:
            raise MechanismError(where + "the first step takes none of the equation's reactants "
                                 "and makes nothing a later step takes")
        # A second path from the reactants, as the other orientation of a cycloaddition giving
        # the other regio-isomer: it takes the equation's reactants alone and makes a product.
        second_path = i and takes[i] <= set(left) and makes[i] & set(right)
        if i and not takes[i] & made and not feeds and not second_path:
            raise MechanismError(where + "takes nothing an earlier step made and makes nothing a later "
                                 "step takes: the step does not connect")
        if second_path:
            group[root(i)] = root(0)
        for j in feeds:
            group[root(j)] = root(i)
        if i < len(steps) - 1:  # what the last step takes and gives back itself closes no cycle
            reagents |= takes[i] - made - set(left)
        made |= makes[i]
    if len({root(i) for i in range(len(steps))}) > 1:
        apart = min(i for i in range(len(steps)) if root(i) != root(0))
        number, line, _ = steps[apart]
        raise MechanismError("%s, step %d (line %d): the steps form separate chains; this one never meets "
                             "step 1's" % (orga, number, line))
    number, line, _ = steps[-1]
    where = "%s, step %d (line %d): " % (orga, number, line)
    if not makes[-1] & set(right) and not makes[-1] & reagents:
        raise MechanismError(where + "the last step makes none of the equation's products and gives back "
                             "no catalyst an earlier step took")
    made = {neutral(s) for s in made}
    taken = {neutral(s) for s in set().union(*takes)}
    for s in right:
        if neutral(s) not in made:
            raise MechanismError(where + "no step makes the equation's product %s" % s)
    for s in left:
        if neutral(s) not in taken:
            raise MechanismError(where + "no step takes the equation's reactant %s" % s)


def read(path=MECHANISMS):
    """The rows grouped by reaction: {orga: [(step number, line, row)]}, in file order."""
    with open(path, newline="", encoding="utf-8") as f:
        reader = csv.reader(f)
        header = next(reader, None)
        if header != HEADER:
            raise MechanismError("%s: the header must be %s" % (path, ",".join(HEADER)))
        grouped = collections.OrderedDict()
        for line, fields in enumerate(reader, start=2):
            if len(fields) != len(HEADER):
                raise MechanismError("line %d: %d fields, not %d" % (line, len(fields), len(HEADER)))
            row = dict(zip(HEADER, fields))
            if not row["step"].isdigit():
                raise MechanismError("line %d: step %r is not a number" % (line, row["step"]))
            grouped.setdefault(row["orga"], []).append((int(row["step"]), line, row))
    return grouped


def equations(path=EQUATIONS):
    with open(path, newline="", encoding="utf-8") as f:
        return collections.OrderedDict((r["orga"], r["smiles"]) for r in csv.DictReader(f))


def check(path=MECHANISMS, equations_path=EQUATIONS):
    """Every reaction of the file checked; returns the number of reactions and of steps."""
    known = equations(equations_path)
    grouped = read(path)
    order = list(known)
    positions = [order.index(o) if o in known else -1 for o in grouped]
    for o, p in zip(grouped, positions):
        if p < 0:
            raise MechanismError("%s: no such reaction in data/reactions-smiles.csv" % o)
    if positions != sorted(positions):
        raise MechanismError("the reactions are not in the order of data/tables/Reaction.csv")
    total = 0
    for orga, rows in grouped.items():
        steps = []
        for expected, (number, line, row) in enumerate(rows, start=1):
            where = "%s, step %d (line %d): " % (orga, number, line)
            if number != expected:
                raise MechanismError(where + "steps must run 1, 2, ... in order (expected %d)" % expected)
            for field in ("label", "source"):
                if not row[field].strip():
                    raise MechanismError(where + "the %s is empty" % field)
            try:
                step = parse_step(row["smiles"])
                check_step(step, parse_arrows(row["arrows"]))
            except MechanismError as e:
                raise MechanismError(where + str(e))
            steps.append((number, line, step))
        check_reaction(orga, steps, known[orga])
        total += len(steps)
    return len(grouped), total


def main(argv):
    if argv[1:] != ["--check"]:
        sys.exit("usage: data/tools/mechanisms.py --check")
    try:
        reactions, steps = check()
    except MechanismError as e:
        sys.exit("reactions-mechanisms.csv: %s" % e)
    print("mechanisms: %d reactions, %d steps checked" % (reactions, steps))


if __name__ == "__main__":
    main(sys.argv)
