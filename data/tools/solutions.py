#!/usr/bin/env python3
"""Writes Complexes.csv from the typed cumulative formation constants, and the
fluorescent-protein list of Fluorochromes.csv from the chosen FPbase records.

The compilations print log10(beta); the table holds beta itself, always as three
significant figures in exponent form (1.12e7), so every row reads the same way.

Fluorescent proteins: fluorescent_proteins.csv beside this script holds the proteins the
list shows, with their FPbase record and primary reference. With FPBASE_CSV naming the
FPbase extract (one row per protein state, columns as in the extract's README), the choice
is made again from it first; see choose_proteins for the rule.
Usage: solutions.py <tables dir>
"""
import csv
import html
import math
import os
import re
import sys

here = os.path.dirname(os.path.abspath(__file__))


def beta_text(log_beta: float) -> str:
    exponent = math.floor(log_beta)
    mantissa = round(10 ** (log_beta - exponent), 2)
    if mantissa >= 10:  # rounding reached the next decade
        mantissa /= 10
        exponent += 1
    return f"{mantissa:.2f}e{exponent}"


# The list of the fluorescent-protein tab holds this many proteins; the dye list before it
# is typed by hand and kept as it stands.
PROTEINS = 318
DYES = 68


def name_key(name: str) -> str:
    # The order the data check expects: case-insensitive, by code point.
    return name.lower()


def is_monomer_name(name: str) -> bool:
    # FPbase gives no oligomeric state in the extract; a leading "m" before a capital or a
    # digit (mCherry, mEos3.2) or "monomeric" is the naming convention of monomeric variants.
    return (len(name) > 1 and name[0] == "m" and (name[1].isupper() or name[1].isdigit())) or \
        name.lower().startswith("monomeric")


# A point mutation written into the name (mKate S158A, EYFP-Q69K, lanRFP-ΔS83l) or a
# pre-release number (Gamillus0.2, mTFP0.3) marks an engineering intermediate, not a
# protein that was named and handed out for use.
VARIANT = re.compile(r"(^|[\s\-(/_])Δ?[A-Z]\d{1,3}[A-Za-z](?=$|[\s\-)/_,])|Δ|[A-Za-z]0\.\d+$")


def is_variant_name(name: str) -> bool:
    return bool(VARIANT.search(name))


# FPbase names a wild-type protein as cloned from an organism by a short species code and
# its colour class (amilFP513, meffCFP, pporGFP, anm1GFP1): characterised, seldom handed out.
WILD_TYPE = re.compile(r"^(?:[a-z]{4}\d?|[a-z]{3}\d)[BCGORY]?FP\d*(?:[a-z]\d*)?$")


def is_wild_type_name(name: str) -> bool:
    return bool(WILD_TYPE.match(name))


# A clone number for a name (G1, H9, sg11) is a screening intermediate as well.
CLONE = re.compile(r"^[A-Za-z]{1,2}\d+$")

# Proteins that makers hand out under their name (Takara/Clontech, Evrogen, Invitrogen);
# FPbase records no distribution, so they are named here and listed like the kept ones.
DISTRIBUTED = ("AcGFP1", "ZsGreen", "DsRed2", "DsRed-Express2", "TagYFP", "Katushka", "EBFP", "Topaz", "KillerRed")


def choose_proteins(rows: list, kept: list, dyes: list) -> list:
    """Of the extract's rows: the proteins already listed and the distributed ones (kept: their
    FPbase names), then
    constitutively fluorescent one-state proteins whose record gives excitation and emission
    maxima, extinction coefficient and quantum yield, monomeric names first, then those with
    a chromophore pKa, each group by brightness (extinction coefficient x quantum yield).
    Engineering intermediates (is_variant_name) are left out, and so is a record that repeats
    one already taken: same primary reference, maxima, extinction coefficient and quantum
    yield under a second name."""
    states = {}
    for r in rows:
        states[r["name"]] = states.get(r["name"], 0) + 1
    chosen = [r for r in rows if r["name"] in kept and not r["state"]]
    taken = {name_key(html.unescape(r["name"])) for r in chosen} | {name_key(d) for d in dyes}
    candidates = []
    for r in rows:
        name = html.unescape(r["name"])
        if r["name"] in kept or states[r["name"]] != 1 or r["switch_type"] != "b":
            continue
        if not (r["ext_coeff_M-1cm-1"] and r["quantum_yield"]) or is_variant_name(name) or CLONE.match(name):
            continue
        if not name.isascii() and not all(c.isascii() or c in "αΔκ" for c in name):
            continue
        ex, em = float(r["ex_max_nm"]), float(r["em_max_nm"])
        if not (300 <= ex < em <= 850 and ex <= 800) or name_key(name) in taken:
            continue
        brightness = float(r["ext_coeff_M-1cm-1"]) * float(r["quantum_yield"])
        tier = 0 if is_monomer_name(name) else 3 if is_wild_type_name(name) else 1 if r["pka"] else 2
        candidates.append((tier, -brightness, name_key(name), r))
    def facts(r):
        return (r["primary_reference_doi"], r["ex_max_nm"], r["em_max_nm"], r["ext_coeff_M-1cm-1"], r["quantum_yield"],
                r["pka"])

    published = {facts(r) for r in chosen if r["primary_reference_doi"]}
    for _, _, key, r in sorted(candidates, key=lambda c: c[:3]):
        if len(chosen) >= PROTEINS - 1:  # mKeima's row is the project's own (FPbase: five pH states)
            break
        if key in taken or facts(r) in published:
            continue
        taken.add(key)
        if r["primary_reference_doi"]:
            published.add(facts(r))
        chosen.append(r)
    return chosen


def write_fluorochromes(out_dir: str) -> None:
    listed = os.path.join(here, "fluorescent_proteins.csv")
    path = os.path.join(out_dir, "Fluorochromes.csv")
    with open(path, encoding="utf-8", newline="") as f:
        current = list(csv.reader(f))
    header, dyes = current[0], current[1:1 + DYES]
    extract = os.environ.get("FPBASE_CSV")
    if extract:
        # The proteins listed so far keep their row as typed (each within 3 nm of FPbase).
        typed = {r[0]: r[1:3] for r in current[1 + DYES:]}
        with open(extract, encoding="utf-8", newline="") as f:
            records = list(csv.DictReader(f))
        kept = [r["name"] for r in records if (r["in_project"] or r["name"] in DISTRIBUTED) and not r["state"]]
        out = []
        for r in choose_proteins(records, kept, [d[0] for d in dyes]):
            name = r["in_project"] or html.unescape(r["name"])
            ex, em = typed.get(name, [str(round(float(r["ex_max_nm"]))), str(round(float(r["em_max_nm"])))])
            out.append([name, ex, em, r["name"], r["source"], r["primary_reference_doi"]])
        # mKeima: FPbase stores five pH states; the row is its pH 7.4 state.
        keima = [r for r in records if r["name"] == "mKeima" and r["state"] == "pH7.4"][0]
        out.append(["mKeima", *typed["mKeima"], "mKeima (state pH7.4)", keima["source"], keima["primary_reference_doi"]])
        out.sort(key=lambda r: name_key(r[0]))
        with open(listed, "w", encoding="utf-8", newline="") as f:
            w = csv.writer(f, lineterminator="\n")
            w.writerow(["dye", "l1", "l2", "fpbase_name", "record", "doi"])
            w.writerows(out)
    with open(listed, encoding="utf-8", newline="") as f:
        proteins = [[r["dye"], r["l1"], r["l2"]] for r in csv.DictReader(f)]
    if len(proteins) != PROTEINS:
        sys.exit("fluorescent_proteins.csv: %d proteins, the list holds %d" % (len(proteins), PROTEINS))
    names = [name_key(r[0]) for r in dyes + proteins]
    if len(set(names)) != len(names):
        sys.exit("Fluorochromes: a name is listed twice")
    with open(path, "w", encoding="utf-8", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(header)
        w.writerows(dyes + sorted(proteins, key=lambda r: name_key(r[0])))


def main() -> None:
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "tables")
    write_fluorochromes(out_dir)
    with open(os.path.join(here, "complexes_logbeta.csv"), encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f))
    names = [r["eq"] for r in rows]
    if len(set(names)) != len(names):
        sys.exit("complexes_logbeta.csv: an equilibrium is listed twice")
    with open(os.path.join(out_dir, "Complexes.csv"), "w", encoding="utf-8", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["eq", "kf"])
        for r in rows:
            w.writerow([r["eq"], beta_text(float(r["logbeta"]))])


if __name__ == "__main__":
    main()
