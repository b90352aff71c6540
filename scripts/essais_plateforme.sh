#!/usr/bin/env bash
# The web or the Windows tests: builds that version into DESKTOP_BUILD_FOLDER-web or -windows (its output kept
# in construction.txt there, shown on failure), then runs its tests headless against the desktop tools of
# DESKTOP_BUILD_FOLDER (virelune-solve, virelune-replay, the engine tests' table): the web version in
# headless Chromium, the Windows version's .exe files under Wine.
# scripts/essais_plateforme.sh web|windows DESKTOP_BUILD_FOLDER [TEST_NAME...]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=commun.sh
source "$racine/scripts/commun.sh"
plateforme=$1
bureau="$(realpath "$2")"
shift 2
case "$plateforme" in
  web) essais=(node "$racine/web/essais/essais.js") ;;
  windows) essais=("$racine/windows/essais/essais.sh") ;;
  *) echo "usage : scripts/essais_plateforme.sh web|windows DOSSIER_DE_CONSTRUCTION [ESSAI...]" >&2; exit 2 ;;
esac
dossier="$bureau-$plateforme"
mkdir -p "$dossier"
"$racine/$plateforme/construire.sh" "$dossier" >"$dossier/construction.txt" 2>&1 ||
  { cat "$dossier/construction.txt"; echo "la construction de la version $plateforme a échoué"; exit 1; }
sans_ecran "${essais[@]}" "$dossier" "$bureau" "$@"
