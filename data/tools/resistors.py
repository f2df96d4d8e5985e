#!/usr/bin/python3
"""Write the three resistor tables from the published series and codes typed below.

  Resistancesnormalisees.csv  IEC 60063:2015 E3..E192, one line per E192 step; a shorter
                              series fills the line whose logarithmic position it shares
                              (E24 step j = E192 step 8j) and is empty text elsewhere.
  Resistancescms.csv          EIA-96 codes 01..96 = the E96 values in order (Ohm before the
                              multiplier letter).
  Resistancescouleurs.csv     IEC 60062:2016 colour code.
Run: /usr/bin/python3 data/tools/resistors.py data/tables
"""
import csv, os, sys
from decimal import Decimal, ROUND_HALF_UP

# IEC 60063 as published (the E24 values 2.7 ... 8.2 differ from the rounded formula)
E24 = [1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0, 3.3, 3.6, 3.9, 4.3,
       4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1]
E12 = E24[::2]
E6 = E24[::4]
E3 = E24[::8]

def e_high(n):
    """E48, E96 and E192 follow 10^(i/n) rounded to three figures, except 9.20 in E192."""
    vals = [int(Decimal(10 ** (2 + i / n)).quantize(Decimal(1), rounding=ROUND_HALF_UP)) for i in range(n)]
    if n == 192:
        vals[185] = 920  # published value; the formula gives 919
    return vals

E48, E96, E192 = e_high(48), e_high(96), e_high(192)
# the three-figure series as published in IEC 60063 (typed from the standard's table)
E192_PUBLISHED = [int(x) for x in '''100 101 102 104 105 106 107 109 110 111 113 114 115 117 118 120 121 123 124 126
127 129 130 132 133 135 137 138 140 142 143 145 147 149 150 152 154 156 158 160 162 164 165 167 169 172 174 176
178 180 182 184 187 189 191 193 196 198 200 203 205 208 210 213 215 218 221 223 226 229 232 234 237 240 243 246
249 252 255 258 261 264 267 271 274 277 280 284 287 291 294 298 301 305 309 312 316 320 324 328 332 336 340 344
348 352 357 361 365 370 374 379 383 388 392 397 402 407 412 417 422 427 432 437 442 448 453 459 464 470 475 481
487 493 499 505 511 517 523 530 536 542 549 556 562 569 576 583 590 597 604 612 619 626 634 642 649 657 665 673
681 690 698 706 715 723 732 741 750 759 768 777 787 796 806 816 825 835 845 856 866 876 887 898 909 920 931 942
953 965 976 988'''.split()]
assert E192 == E192_PUBLISHED, 'formula and published E192 disagree beyond the known 9.20'
assert E96 == E192[::2] and E48 == E192[::4]

def two(v):  return f'{v:.1f}'
def three(v): return f'{v / 100:.2f}'

def write(path, header, rows):
    with open(path, 'w', encoding='utf-8', newline='') as f:
        w = csv.writer(f, lineterminator='\n')
        w.writerow(header)
        w.writerows(rows)

def main(out):
    rows = []
    for i in range(192):
        rows.append([two(E3[i // 64]) if i % 64 == 0 else '',
                     two(E6[i // 32]) if i % 32 == 0 else '',
                     two(E12[i // 16]) if i % 16 == 0 else '',
                     two(E24[i // 8]) if i % 8 == 0 else '',
                     three(E48[i // 4]) if i % 4 == 0 else '',
                     three(E96[i // 2]) if i % 2 == 0 else '',
                     three(E192[i])])
    write(os.path.join(out, 'Resistancesnormalisees.csv'), ['E3', 'E6', 'E12', 'E24', 'E48', 'E96', 'E192'], rows)
    write(os.path.join(out, 'Resistancescms.csv'), ['code', 'valeur'],
          [[f'{k + 1:02d}', str(v)] for k, v in enumerate(E96)])

    # IEC 60062:2016. Row positions are fixed by the pages: rows 0-1 reach only the multiplier
    # and tolerance lists, rows 2-12 the digit lists, rows 0-9 the multiplier list, rows 0,1,3,4,7,8,9
    # the tolerance list and rows 2-6,8,9,11 the temperature list. Grey therefore sits at row 11,
    # the only temperature row left after violet, and white (no temperature coefficient) at row 10.
    # Display colours: CSS Color Module Level 3 named colours, stored blue-green-red (red lowest).
    def bgr(hexrgb):
        r, g, b = int(hexrgb[0:2], 16), int(hexrgb[2:4], 16), int(hexrgb[4:6], 16)
        return str(r + 256 * g + 65536 * b)
    #        name      digit mult    tol    temp  CSS colour
    colours = [('Silver', None, '0.01', '10', None, 'C0C0C0'),
               ('Gold', None, '0.1', '5', None, 'FFD700'),
               ('Black', 0, '1', None, 250, '000000'),
               ('Brown', 1, '10', '1', 100, 'A52A2A'),
               ('Red', 2, '100', '2', 50, 'FF0000'),
               ('Orange', 3, '1000', None, 15, 'FFA500'),
               ('Yellow', 4, '10000', None, 25, 'FFFF00'),
               ('Green', 5, '100000', '0.5', 20, '008000'),
               ('Blue', 6, '1000000', '0.25', 10, '0000FF'),
               ('Violet', 7, '10000000', '0.1', 5, 'EE82EE'),
               ('White', 9, '1000000000', None, None, 'FFFFFF'),
               ('Grey', 8, '100000000', None, 1, '808080')]
    rows = []
    for name, digit, mult, tol, temp, css in colours:
        d = '' if digit is None else str(digit)
        rows.append([name, d, d, d, mult, tol or '', '' if temp is None else str(temp), bgr(css)])
    write(os.path.join(out, 'Resistancescouleurs.csv'),
          ['couleur', 'coef1', 'coef2', 'coef3', 'mult', 'tol', 'temp', 'col'], rows)

if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else '.')
