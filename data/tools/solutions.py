#!/usr/bin/env python3
"""Writes Complexes.csv from the typed cumulative formation constants.

The compilations print log10(beta); the table holds beta itself, always as three
significant figures in exponent form (1.12e7), so every row reads the same way.
Usage: solutions.py <tables dir>
"""
import csv
import math
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))


def beta_text(log_beta: float) -> str:
    exponent = math.floor(log_beta)
    mantissa = round(10 ** (log_beta - exponent), 2)
    if mantissa >= 10:  # rounding reached the next decade
        mantissa /= 10
        exponent += 1
    return f"{mantissa:.2f}e{exponent}"


def main() -> None:
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "tables")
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
