#!/usr/bin/env bash
# Builds Virelune for Windows on Debian with MinGW-w64: the libraries once from Debian's source packages
# (FOLDER/dependances, kept for the next runs), the programs (FOLDER/jeu), then what players download:
# FOLDER/virelune-windows.zip and the installer FOLDER/virelune-installation.exe.
# windows/construire.sh [FOLDER]   (build-windows/ by default)
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
dossier="$(realpath -m "${1:-$racine/build-windows}")"
# shellcheck source=../scripts/commun.sh
source "$racine/scripts/commun.sh"
"$racine/scripts/installer.sh"

"$racine/windows/dependances.sh" "$dossier/dependances"
cmake -S "$racine" -B "$dossier/jeu" -DCMAKE_TOOLCHAIN_FILE="$racine/windows/mingw.cmake" \
  -DVIRELUNE_PREFIXE="$dossier/dependances/prefixe" >/dev/null
cmake --build "$dossier/jeu" -j"$TACHES"
"$racine/windows/empaqueter.sh" "$dossier"
echo "Version Windows construite : $dossier/virelune-windows.zip et $dossier/virelune-installation.exe"
