#!/usr/bin/python3
"""Write data/tables/Codegenetique.csv: the standard genetic code (NCBI translation
table 1), one row per amino acid, its RNA codons in c1..c6 in U, C, A, G order.
The code is written out here from its standard 4x4x4 table so the step needs no package.
Run: /usr/bin/python3 data/tools/genetic_code.py > data/tables/Codegenetique.csv
"""
import csv, sys
BASES = 'UCAG'
# NCBI transl_table=1, 'AAs' line, codons in TCAG x TCAG x TCAG order
AAS = 'FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG'
NAMES = {'A': 'Alanine', 'R': 'Arginine', 'N': 'Asparagine', 'D': 'Aspartic acid', 'C': 'Cysteine',
         'Q': 'Glutamine', 'E': 'Glutamic acid', 'G': 'Glycine', 'H': 'Histidine', 'I': 'Isoleucine',
         'L': 'Leucine', 'K': 'Lysine', 'M': 'Methionine', 'F': 'Phenylalanine', 'P': 'Proline',
         'S': 'Serine', 'T': 'Threonine', 'W': 'Tryptophan', 'Y': 'Tyrosine', 'V': 'Valine', '*': 'Stop'}
codons = {}
i = 0
for a in BASES:
    for b in BASES:
        for c in BASES:
            codons.setdefault(AAS[i], []).append(a + b + c)
            i += 1
w = csv.writer(sys.stdout, lineterminator='\n')
w.writerow(['aa', 'c1', 'c2', 'c3', 'c4', 'c5', 'c6'])
for letter in sorted(NAMES, key=lambda k: (k == '*', NAMES[k])):
    cs = codons[letter]
    w.writerow([NAMES[letter]] + cs + [''] * (6 - len(cs)))
