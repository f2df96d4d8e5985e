#!/usr/bin/env bash
# Draws the program's pictures from the data into assets/program/Data/ (committed; the build
# copies them and does not draw them again).
#   tools/pictures/make.sh          draw every picture into the program's picture tree
#   tools/pictures/make.sh --check  draw twice into scratch folders and compare with each other
#                                   and with the committed tree; non-zero exit on any difference
# Installs what it needs from Debian when missing (RDKit, Pillow, the DejaVu fonts).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
# Debian's Python, where python3-rdkit and python3-pil live (not a python3 earlier on PATH).
py=/usr/bin/python3

packages=(python3-rdkit python3-pil fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

generators=(elements.py crystals.py reactions.py genetic_code.py structures.py polarity.py ir.py nmr.py)

draw() {
  local out="$1"
  for g in "${generators[@]}"; do
    "$py" "$here/$g" "$out"
  done
}

case "${1:-}" in
  "")
    draw "$repo/assets/program/Data"
    ;;
  --check)
    scratch="$(mktemp -d)"
    trap 'rm -rf "$scratch"' EXIT
    draw "$scratch/1" >/dev/null
    draw "$scratch/2" >/dev/null
    diff -r "$scratch/1" "$scratch/2"
    # Only the folders these generators own are compared with the committed tree.
    for d in "$scratch/1"/*; do
      diff -r "$d" "$repo/assets/program/Data/$(basename "$d")"
    done
    echo "pictures: repeatable and matching the committed tree"
    ;;
  *)
    echo "usage: tools/pictures/make.sh [--check]" >&2
    exit 2
    ;;
esac
