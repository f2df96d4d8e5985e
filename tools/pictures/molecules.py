"""Molecule drawings by RDKit at a fixed bond length, shared by the reaction and structure pictures."""
import io

from PIL import Image, ImageDraw
from rdkit import Chem, RDLogger
from rdkit.Chem import rdDepictor, rdMolDescriptors
from rdkit.Chem.Draw import rdMolDraw2D

import common

INK = (0, 0, 0)

RDLogger.DisableLog("rdApp.*")
rdDepictor.SetPreferCoordGen(True)


def draw_molecule(mol, width, height, bond_px, highlight=None):
    return draw_molecule_with_atoms(mol, width, height, bond_px, highlight)[0]


# RDKit's own scale (pixels per unit of its coordinates) and the label font size it gives.
RDKIT_SCALE = 20
RDKIT_FONT = 12


def draw_molecule_with_atoms(mol, width, height, bond_px, highlight=None, label_padding=0.0, scale=1.0):
    """The picture and the pixel position of each atom, by atom index. highlight: (atom index,
    colour as 0-1 RGB) of one atom to mark, drawn in black and white so that the mark is the only
    colour. label_padding (a fraction of the font size) keeps bond ends back from atom labels, so
    a small charge sign stays clear of the bond beside it. scale: bonds drawn that much longer,
    with labels of the usual size."""
    d = rdMolDraw2D.MolDraw2DCairo(width, height)
    o = d.drawOptions()
    o.fixedBondLength = bond_px
    o.padding = 0.06
    o.minFontSize = 11
    o.bondLineWidth = 1
    o.additionalAtomLabelPadding = label_padding
    if scale != 1.0:
        o.scalingFactor = RDKIT_SCALE * scale
        o.fixedBondLength = bond_px * scale
        o.maxFontSize = RDKIT_FONT
    if highlight is None:
        d.DrawMolecule(mol)
    else:
        o.useBWAtomPalette()
        o.highlightRadius = 0.45
        o.padding = 0.12  # room for the mark round an atom at the edge
        atom, colour = highlight
        d.DrawMolecule(mol, highlightAtoms=[atom], highlightAtomColors={atom: colour}, highlightBonds=[])
    d.FinishDrawing()
    atoms = [(p.x, p.y) for p in (d.GetDrawCoords(i) for i in range(mol.GetNumAtoms()))]
    return Image.open(io.BytesIO(d.GetDrawingText())).convert("RGB"), atoms


def formula_picture(formula):
    """A formula in text, its counts set lower and smaller, as RDKit labels atoms."""
    runs, i = [], 0
    while i < len(formula):
        j = i
        while j < len(formula) and formula[j].isdigit() == formula[i].isdigit():
            j += 1
        runs.append((formula[i:j], formula[i].isdigit()))
        i = j
    return runs_picture(runs, right=1)[0]


def runs_picture(runs, sign="", right=0):
    """Runs of (text, lowered) written as RDKit labels atoms, the lowered ones (counts) smaller
    and lower, then a charge sign raised: the picture, and the middle of each run in pixels.
    right: pixels of white added after the usual margin."""
    k = 4
    base, small = common.font(13 * k), common.font(9 * k)
    probe = ImageDraw.Draw(Image.new("RGB", (1, 1)))
    width = sum(probe.textlength(t, font=small if lowered else base) for t, lowered in runs)
    size = (int(width + probe.textlength(sign, font=small)) // k + 8 + right, 24)
    img, d = common.supersampled(size, k, (255, 255, 255))
    x, middles = 4 * k, []
    for t, lowered in runs:
        f = small if lowered else base
        w = probe.textlength(t, font=f)
        middles.append((x + w / 2) / k)
        d.text((x, (4 + (5 if lowered else 0)) * k), t, font=f, fill=INK)
        x += w
    if sign:
        d.text((x, 1 * k), sign, font=small, fill=INK)
    return common.down(img, size), middles


def molecule_picture(smiles, bond_px, max_width, max_height=None, highlight=None):
    """The molecule at RDKit's natural drawing size, or smaller where it would exceed the bounds;
    highlight as for draw_molecule. smiles may also be a molecule read already."""
    mol = Chem.Mol(smiles) if isinstance(smiles, Chem.Mol) else Chem.MolFromSmiles(smiles)
    if mol is None:
        raise ValueError("unreadable SMILES: " + smiles)
    rdDepictor.Compute2DCoords(mol)
    try:
        img = draw_molecule(mol, -1, -1, bond_px, highlight)
    except RuntimeError:
        # RDKit's canvas fitted to the molecule fails on molecules of hydrogen alone (H2):
        # those are written as their formula.
        return formula_picture(rdMolDescriptors.CalcMolFormula(mol))
    shrink = min(max_width / img.width, (max_height or img.height) / img.height)
    if shrink < 1:
        # Too large: drawn again on a canvas of the bounded size, which RDKit fills by scaling
        # the molecule down.
        img = draw_molecule(mol, max(1, int(img.width * shrink)), max(1, int(img.height * shrink)), bond_px,
                            highlight)
    return img
