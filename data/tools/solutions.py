#!/usr/bin/env python3
"""Writes the solution tables from their typed and chosen rows: Complexes.csv from the typed
cumulative formation constants, Indicateurscolores.csv from indicators.csv,
Couplesacidebase.csv from acid_base_couples.csv, and Fluorochromes.csv from dyes.csv and the
chosen FPbase records. Every typed row names its source in the file beside this script.

The compilations print log10(beta); the table holds beta itself, always as three
significant figures in exponent form (1.12e7), so every row reads the same way.

Fluorescent proteins: fluorescent_proteins.csv beside this script holds the proteins the
list shows, with their FPbase record and primary reference. With FPBASE_CSV naming the
FPbase extract (one row per protein state, columns as in the extract's README), the choice
is made again from it first; see choose_proteins for the rule.
Dyes: dyes.csv holds the dye list with a source per row. With DYES_NEW naming the gathered
dye extract (dyes_new.csv), the rows taken from it are chosen again first; see choose_dyes.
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
# comes from dyes.csv.
PROTEINS = 318


def read_csv(path: str) -> list:
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def read_rows(name: str) -> list:
    """The rows of a typed file beside this script."""
    return read_csv(os.path.join(here, name))


def write_table(path: str, header: list, rows: list) -> None:
    with open(path, "w", encoding="utf-8", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(header)
        w.writerows(rows)


def name_key(name: str) -> str:
    # The order the data check expects: case-insensitive, by code point.
    return name.lower()


def is_monomer_name(name: str) -> bool:
    # FPbase gives no oligomeric state in the extract; a leading "m" before a capital or a
    # digit (mCherry, mEos3.2) or "monomeric" is the naming convention of monomeric variants.
    return (len(name) > 1 and name[0] == "m" and (name[1].isupper() or name[1].isdigit())) or \
        name.lower().startswith("monomeric")


# A point mutation written into the name (mKate S158A, EYFP-Q69K, lanRFP-ΔS83l, or without
# the first residue: mScarlet-220A, SGFP2(206A)), wild-type parts put back (mScarlet-I3-NCwt)
# or a pre-release number (Gamillus0.2, mTFP0.3) marks an engineering intermediate, not a
# protein that was named and handed out for use. A lone digit before a capital is a name's
# own (mScarlet-2A, P4-3E): residue numbers of the barrel run to two and three digits.
VARIANT = re.compile(r"(^|[\s\-(/_])(?:Δ?[A-Z]\d{1,3}[A-Za-z]|\d{2,3}[A-Z])(?=$|[\s\-)/_,])|Δ|[A-Za-z]0\.\d+$"
                     r"|[\-A-Z]wt$")


def is_variant_name(name: str) -> bool:
    return bool(VARIANT.search(name))


# A numbered version below one its own publication released (EBFP1.2 and EBFP1.5 in the paper
# of EBFP2) is a step on the way, not a protein of its own.
VERSION = re.compile(r"^(.*?[A-Za-z])(\d+)(?:\.(\d+))?$")


def numbered_intermediates(rows: list) -> set:
    released = {}
    for r in rows:
        m = VERSION.match(html.unescape(r["name"]))
        if m and (m.group(3) is None or m.group(3) == "0") and r["primary_reference_doi"]:
            key = (m.group(1), r["primary_reference_doi"])
            released[key] = max(released.get(key, 0), int(m.group(2)))
    out = set()
    for r in rows:
        m = VERSION.match(html.unescape(r["name"]))
        if m and m.group(3) not in (None, "0") and released.get((m.group(1), r["primary_reference_doi"]), -1) > int(m.group(2)):
            out.add(r["name"])
    return out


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
    Engineering intermediates (is_variant_name, numbered_intermediates) are left out, and so is a record that repeats
    one already taken: same primary reference, maxima, extinction coefficient and quantum
    yield under a second name."""
    states = {}
    for r in rows:
        states[r["name"]] = states.get(r["name"], 0) + 1
    chosen = [r for r in rows if r["name"] in kept and not r["state"]]
    taken = {name_key(html.unescape(r["name"])) for r in chosen} | {name_key(d) for d in dyes}
    steps = numbered_intermediates(rows)
    candidates = []
    for r in rows:
        name = html.unescape(r["name"])
        if r["name"] in kept or states[r["name"]] != 1 or r["switch_type"] != "b":
            continue
        if not (r["ext_coeff_M-1cm-1"] and r["quantum_yield"]) or is_variant_name(name) or CLONE.match(name) \
                or r["name"] in steps:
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


# Where the flow-cytometry probe list (which cites nothing) is the only statement of a dye:
# the maker's own published maxima, which the row must meet within 5 nm to be taken.
MAKER_MAXIMA = {
    "DyLight 350": (353, 432, "Thermo Fisher"), "DyLight 488": (493, 518, "Thermo Fisher"),
    "DyLight 550": (562, 576, "Thermo Fisher"), "DyLight 594": (593, 618, "Thermo Fisher"),
    "DyLight 633": (638, 658, "Thermo Fisher"), "DyLight 650": (652, 672, "Thermo Fisher"),
    "DyLight 800": (777, 794, "Thermo Fisher"),
    "Alexa Fluor 500": (502, 525, "Thermo Fisher"), "Alexa Fluor 610": (612, 628, "Thermo Fisher"),
    "Alexa Fluor 635": (633, 647, "Thermo Fisher"), "ATTO 488": (501, 523, "ATTO-TEC"),
    "BODIPY R6G": (528, 547, "Thermo Fisher"), "SYTOX Orange": (547, 570, "Thermo Fisher"),
    "SYTOX Red": (640, 658, "Thermo Fisher"), "SYTOX AADvanced": (546, 647, "Thermo Fisher"),
    "pHrodo Red": (560, 585, "Thermo Fisher"), "MitoTracker Orange CMTMRos": (554, 576, "Thermo Fisher"),
    "Vybrant DyeCycle Violet": (369, 437, "Thermo Fisher"), "Vybrant DyeCycle Green": (506, 534, "Thermo Fisher"),
    "Vybrant DyeCycle Orange": (519, 563, "Thermo Fisher"), "Vybrant DyeCycle Ruby": (638, 686, "Thermo Fisher"),
    "LIVE/DEAD Fixable Aqua": (367, 526, "Thermo Fisher"), "LIVE/DEAD Fixable Near-IR": (750, 775, "Thermo Fisher"),
    "V450": (404, 448, "BD Biosciences"), "V500": (415, 500, "BD Biosciences"),
    "PKH26": (551, 567, "Sigma-Aldrich"), "PKH67": (490, 502, "Sigma-Aldrich"),
}
EXTRACT = "dyes_new.csv"

# Biotium's export files some products under another dye's curve: the row would repeat that
# dye under a trade name, not state a second measurement. One row a dye: these stay out. Each
# pairing is checked against the maker's curve of the dye in dyes_check.csv (same maxima).
SHARED_CURVES = {
    "Propidium monoazide (PMAxx)": "Propidium iodide (bound to DNA)",  # and PMAxx is not PMA
    "CellBrite Orange": "DiI",
    "CellBrite Red": "DiD",
    "GelRed": "Ethidium bromide (bound to DNA)",
}

# A curve with two near-equal absorption bands is not read at its highest point: the row takes
# the band the maker states for excitation, and stays out while no source at hand gives it.
TWO_BANDS = {
    "RedDot1": "absorption bands at 605 nm and near 650 nm of about equal height; the maker's "
               "stated maxima (near 662/694 nm) are in no source at hand",
}

# Cyanine nucleic-acid stains barely fluoresce unless bound: their maxima are those of the
# DNA complex, written as for the Handbook's rows of the same families (TO-PRO-3, SYTOX Green).
DNA_BOUND = re.compile(r"^(?:(?:TO|YO|PO|BO|JO|LO)-PRO-\d|(TO|YO|PO|BO|JO|LO)\1-\d|SYTOX\b)")

# Where the rule takes a row whose figures differ from what others give for the dye, the row's
# source line says so; the values stay the source's.
DISAGREEING = {
    "Sulforhodamine B": "one statement only, below the figures usually quoted for the dye (about 565/586), "
                        "which no source at hand gives",
    "CF405L": "the maker's headline figure, 395/545, differs and is in no source at hand",
}


def record_of(source: str) -> str:
    m = re.search(r"record (\w+)", source)
    return m.group(1) if m else ""


def choose_dyes(rows: list) -> list:
    """Of the gathered dye extract: the rows read off the maker's own curves (Biotium) and
    the PhotochemCAD records; a row of the flow-cytometry probe list only where a second
    statement agrees within 5 nm (the extract's check, or the maker's maxima above), or,
    where that second statement is Biotium's curve and differs, the curve's maxima. Tandem
    and polymer conjugates are no small-molecule dyes and stay out, as do maxima beyond the
    list's range (excitation to 800 nm, emission to 850 nm)."""
    out = []
    for r in rows:
        if r["family"].startswith(("tandem", "polymer")) or r["name"] in SHARED_CURVES or r["name"] in TWO_BANDS:
            continue
        name = re.sub(r"^(CF\d+\w*) dye$", r"\1", r["name"])
        # The maker's own name for its curve, where the extract gave the dye another.
        maker = re.search(r"Biotium name '([^']+)'", r.get("note", ""))
        if maker and r["source"].startswith("Biotium"):
            name = maker.group(1)
        ex, em, src = int(r["ex_max_nm"]), int(r["em_max_nm"]), r["source"]
        if src.startswith("Biotium"):
            source = "Biotium spectra export 2023-12-18, peaks of the maker's curves (%s)" % EXTRACT
        elif src.startswith("PhotochemCAD"):
            source = "PhotochemCAD record %s, %s (%s)" % (record_of(src), r["condition"], EXTRACT)
        elif r["check"] == "agree within 5 nm":
            second = "PhotochemCAD record " + record_of(r["second_source"]) if r["second_source"].startswith(
                "PhotochemCAD") else r["second_source"].split(" (")[0].split(",")[0]
            source = "Flowgate probe list; %s %s/%s agrees within 5 nm (%s)" % (
                second, r["second_ex_nm"], r["second_em_nm"], EXTRACT)
        elif r["check"].startswith("DIFFERS") and r["second_source"].startswith("Biotium"):
            ex, em = int(r["second_ex_nm"]), int(r["second_em_nm"])
            source = "Biotium spectra export 2023-12-18, peaks of the maker's curves; the Flowgate list's %s/%s differs (%s)" % (
                r["ex_max_nm"], r["em_max_nm"], EXTRACT)
        elif name in MAKER_MAXIMA and max(abs(ex - MAKER_MAXIMA[name][0]), abs(em - MAKER_MAXIMA[name][1])) <= 5:
            mex, mem, maker = MAKER_MAXIMA[name]
            source = "Flowgate probe list; %s's published %d/%d agrees within 5 nm (%s)" % (maker, mex, mem, EXTRACT)
        else:
            continue
        if ex > 800 or em > 850 or em <= ex:
            continue
        if name in DISAGREEING:
            source = "%s; %s" % (source[:-len(" (%s)" % EXTRACT)], DISAGREEING[name]) + " (%s)" % EXTRACT
        if DNA_BOUND.match(name):
            name += " (bound to DNA)"
        out.append({"dye": name, "l1": str(ex), "l2": str(em), "source": source})
    return out


def check_shared_curves(rows: list, check_rows: list) -> None:
    """Each product left out for sharing a curve has the maxima of the maker's curve of the
    dye it names (dyes_check.csv, Biotium rows); stops otherwise."""
    curves = {r["project_name"]: (r["source_ex_nm"], r["source_em_nm"]) for r in check_rows
              if r["source"].startswith("Biotium")}
    products = {r["name"]: (r["ex_max_nm"], r["em_max_nm"]) for r in rows}
    for product, dye in SHARED_CURVES.items():
        if product not in products or products[product] != curves.get(dye):
            sys.exit("%s: not the maker's curve of %s (%s against %s)" % (product, dye, products.get(product),
                                                                          curves.get(dye)))


def write_fluorochromes(out_dir: str) -> None:
    listed = os.path.join(here, "fluorescent_proteins.csv")
    path = os.path.join(out_dir, "Fluorochromes.csv")
    dyes = read_rows("dyes.csv")
    extract = os.environ.get("DYES_NEW")
    if extract:
        rows = read_csv(extract)
        check_shared_curves(rows, read_csv(os.path.join(os.path.dirname(extract), "dyes_check.csv")))
        chosen = choose_dyes(rows)
        dyes = sorted([d for d in dyes if not d["source"].endswith("(%s)" % EXTRACT)] + chosen,
                      key=lambda d: name_key(d["dye"]))
        write_table(os.path.join(here, "dyes.csv"), ["dye", "l1", "l2", "source"],
                    [[d["dye"], d["l1"], d["l2"], d["source"]] for d in dyes])
    dyes = [[d["dye"], d["l1"], d["l2"]] for d in dyes]
    if [name_key(d[0]) for d in dyes] != sorted(name_key(d[0]) for d in dyes):
        sys.exit("dyes.csv: not in alphabetical order")
    extract = os.environ.get("FPBASE_CSV")
    if extract:
        # The proteins listed so far keep their row as typed (each within 3 nm of FPbase). They
        # are read from their own list: the table's rows past the dyes move when DYES_NEW
        # changes the number of dyes in the same run.
        typed = {r["dye"]: [r["l1"], r["l2"]] for r in read_rows("fluorescent_proteins.csv")}
        records = read_csv(extract)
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
        write_table(listed, ["dye", "l1", "l2", "fpbase_name", "record", "doi"], out)
    proteins = [[r["dye"], r["l1"], r["l2"]] for r in read_rows("fluorescent_proteins.csv")]
    if len(proteins) != PROTEINS:
        sys.exit("fluorescent_proteins.csv: %d proteins, the list holds %d" % (len(proteins), PROTEINS))
    names = [name_key(r[0]) for r in dyes + proteins]
    if len(set(names)) != len(names):
        sys.exit("Fluorochromes: a name is listed twice")
    write_table(path, ["dye", "l1", "l2"], dyes + sorted(proteins, key=lambda r: name_key(r[0])))


def range_key(zone: str) -> tuple:
    low, high = zone.split("–")
    return float(low), float(high)


def write_indicators(out_dir: str) -> None:
    """The two acid/base lists by rising range (lower bound, then upper; rows of one range
    keep their typed order), then the fluorescence list as typed."""
    rows = read_rows("indicators.csv")
    lists = [[r for r in rows if r["list"] == str(n)] for n in (1, 2, 3)]
    if sum(map(len, lists)) != len(rows):
        sys.exit("indicators.csv: a row outside the three lists")
    ordered = sorted(lists[0], key=lambda r: range_key(r["zone"])) + \
        sorted(lists[1], key=lambda r: range_key(r["zone"])) + lists[2]
    write_table(os.path.join(out_dir, "Indicateurscolores.csv"), ["indic", "zone", "color"],
                [[r["indic"], r["zone"], r["color"]] for r in ordered])


def write_couples(out_dir: str) -> None:
    """The inorganic couples, then the organic ones, each in the typed order; the page reads
    at most 51 and 92."""
    rows = read_rows("acid_base_couples.csv")
    kinds = [r["list"] for r in rows]
    if kinds != sorted(kinds) or kinds.count("inorganic") > 51 or kinds.count("organic") > 92:
        sys.exit("acid_base_couples.csv: inorganic rows first, at most 51 + 92")
    write_table(os.path.join(out_dir, "Couplesacidebase.csv"), ["acid", "formula", "pKa1", "pKa2", "pKa3", "pKa4"],
                [[r["acid"], r["formula"], r["pKa1"], r["pKa2"], r["pKa3"], r["pKa4"]] for r in rows])


def main() -> None:
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "tables")
    write_fluorochromes(out_dir)
    write_indicators(out_dir)
    write_couples(out_dir)
    rows = read_rows("complexes_logbeta.csv")
    names = [r["eq"] for r in rows]
    if len(set(names)) != len(names):
        sys.exit("complexes_logbeta.csv: an equilibrium is listed twice")
    write_table(os.path.join(out_dir, "Complexes.csv"), ["eq", "kf"],
                [[r["eq"], beta_text(float(r["logbeta"]))] for r in rows])


if __name__ == "__main__":
    main()
