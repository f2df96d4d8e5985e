#!/usr/bin/python3
"""Check data/reactions-smiles.csv with RDKit (python3-rdkit), put it in alphabetical order and
write data/tables/Reaction.csv from its first column, so the reaction list and the drawing source
stay in step by row. The row position names each reaction's pictures, so the order is settled
here, once, before any picture is drawn: ignoring case, character by character.
Run from the repository root: /usr/bin/python3 data/tools/reactions.py
"""
import csv
from rdkit.Chem import AllChem, SanitizeMol

SOURCE = 'data/reactions-smiles.csv'
with open(SOURCE, encoding='utf-8') as f:
    rows = list(csv.DictReader(f))
names = [r['orga'] for r in rows]
assert len(names) == len(set(names)), 'duplicate reaction name'
for r in rows:
    rx = AllChem.ReactionFromSmarts(r['smiles'], useSmiles=True)
    assert rx.GetNumReactantTemplates() and rx.GetNumProductTemplates(), r['orga']
    for m in list(rx.GetReactants()) + list(rx.GetProducts()):
        SanitizeMol(m)
rows.sort(key=lambda r: r['orga'].lower())
with open(SOURCE, 'w', encoding='utf-8', newline='') as f:
    w = csv.writer(f, lineterminator='\n')
    w.writerow(['orga', 'smiles'])
    w.writerows([r['orga'], r['smiles']] for r in rows)
with open('data/tables/Reaction.csv', 'w', encoding='utf-8', newline='') as f:
    w = csv.writer(f, lineterminator='\n')
    w.writerow(['orga'])
    w.writerows([r['orga']] for r in rows)
