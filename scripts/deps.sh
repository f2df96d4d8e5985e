#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libsqlcipher-dev sqlcipher)
# The plain suite runs the data tools' own checks, which match and draw molecules with RDKit
# and take isotope masses and abundances from periodictable.
if [ "${1:-}" = plain ]; then
  packages+=(python3-rdkit python3-periodictable python3-pil fonts-dejavu-core)
fi
# ./test fuzz: libFuzzer comes with clang, its runtime with libclang-rt.
if [ "${1:-}" = fuzz ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi
# deps.sh data: what the data tools (data/tools/) and picture generators (tools/pictures/)
# need; the build does not, since their output is committed.
if [ "${1:-}" = data ]; then
  packages+=(python3-rdkit python3-periodictable python3-openbabel bodr chemical-structures-data python3-pil
             fonts-dejavu-core)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
