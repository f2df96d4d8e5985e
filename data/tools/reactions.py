#!/usr/bin/python3
"""Check data/reactions-smiles.csv with RDKit (python3-rdkit) and write data/tables/Reaction.csv
from its first column, so the reaction list and the drawing source stay in step by row.
Run from the repository root: /usr/bin/python3 data/tools/reactions.py
"""
import csv
from rdkit.Chem import AllChem, SanitizeMol

with open('data/reactions-smiles.csv', encoding='utf-8') as f:
    rows = list(csv.DictReader(f))
names = [r['orga'] for r in rows]
assert len(names) == len(set(names)), 'duplicate reaction name'
for r in rows:
    rx = AllChem.ReactionFromSmarts(r['smiles'], useSmiles=True)
    assert rx.GetNumReactantTemplates() and rx.GetNumProductTemplates(), r['orga']
    for m in list(rx.GetReactants()) + list(rx.GetProducts()):
        SanitizeMol(m)
with open('data/tables/Reaction.csv', 'w', encoding='utf-8', newline='') as f:
    w = csv.writer(f, lineterminator='\n')
    w.writerow(['orga'])
    w.writerows([n] for n in names)
