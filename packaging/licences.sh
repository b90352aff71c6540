#!/usr/bin/env bash
# Writes the licences of what every Virelune package ships into FOLDER: Virelune.txt (the code, MIT),
# Virelune-ressources.txt (what the generator makes, CC BY 4.0) and stb_image.txt (the picture decoder built
# into the game, from Debian's libstb-dev header).
# packaging/licences.sh FOLDER
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
dossier=$1
mkdir -p "$dossier"
cp "$racine/LICENSE" "$dossier/Virelune.txt"
cp "$racine/LICENSE-ASSETS" "$dossier/Virelune-ressources.txt"
entete=/usr/include/stb/stb_image.h
{
  echo "stb_image, by Sean Barrett and its contributors, is built into the game to decode its pictures."
  echo
  # The header's closing comment: its two licences, either of which applies.
  sed -n '/^This software is available under 2 licenses/,/^\*\//p' "$entete" | sed '$d'
} >"$dossier/stb_image.txt"
grep -q "ALTERNATIVE A - MIT License" "$dossier/stb_image.txt" || { echo "licence de stb_image introuvable dans $entete"; exit 1; }
