"""Structure pictures: Data/chemicals/<name>.bmp for every solvent (data/tables/Solvants.csv) and
every natural amino acid (the first 20 rows of data/tables/Acidesamines.csv), drawn by RDKit from
the SMILES beside the tables (data/solvents-smiles.csv, data/aminoacids-smiles.csv).

The structure window shows the picture between the substance's name and its OK button, so each
drawing fits 274 x 97 pixels. Mixtures without a SMILES (the petroleum ethers) get no picture:
the window and the export say "Image unavailable" for them.
"""
import os
import sys

from PIL import Image

import common
from molecules import molecule_picture

BOUND = (274, 97)
BOND_PX = 22
NATURAL_AMINO_ACIDS = 20


def smiles_by_name(path, key):
    return {r[key]: r["smiles"] for r in common.read_csv(os.path.join(common.REPO, "data", path))}


def picture(smiles):
    mol = molecule_picture(smiles, BOND_PX, BOUND[0], BOUND[1])
    img = Image.new("RGB", (mol.width, mol.height), (255, 255, 255))
    img.paste(mol, (0, 0))
    return img


def main(out_root):
    out = common.out_dir(out_root, "chemicals")
    jobs = []
    solvents = smiles_by_name("solvents-smiles.csv", "solvant")
    for row in common.read_table("Solvants"):
        name = row["solvant"]
        if name not in solvents:
            sys.exit("structures: no SMILES line for the solvent " + name)
        if solvents[name]:
            jobs.append((name, solvents[name]))
    amino = smiles_by_name("aminoacids-smiles.csv", "aa")
    for row in common.read_table("Acidesamines")[:NATURAL_AMINO_ACIDS]:
        if not amino.get(row["aa"]):
            sys.exit("structures: no SMILES for the amino acid " + row["aa"])
        jobs.append((row["aa"], amino[row["aa"]]))
    for name, smi in jobs:
        if "/" in name:
            sys.exit("structures: a name that is no file name: " + name)
        common.save_bmp(picture(smi), "%s/%s.bmp" % (out, name), colors=32)
    print("structures: %d pictures" % len(jobs))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else common.DATA_OUT)
