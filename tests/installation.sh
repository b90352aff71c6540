#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it from another folder: every file lands where the
# desktop and the launchers look for it, both launchers open a textured game that quits with code 0, the
# installed replay tool draws the same picture from there as the built one does in the source tree, and
# the installed solver and replay tool win the level designer's example from the designer's own folder.
# Usage: installation.sh BUILD_FOLDER SOURCE_FOLDER   (needs an X display; the test command provides one)
set -euo pipefail
construction=$1
sources=$2
ici=$(cd "$(dirname "$0")" && pwd)
travail=$(mktemp -d /tmp/virelune-installation-XXXXXX)
trap 'rm -rf "$travail"' EXIT
prefixe="$travail/pré fixe"   # a blank and an accent: the launchers must quote their paths
ailleurs="$travail/ailleurs"  # no data/ here: the game and the tools must find the installed one
mkdir -p "$ailleurs"
echec() { echo "$*"; exit 1; }

cmake --install "$construction" --prefix "$prefixe" >/dev/null

for fichier in bin/virelune bin/virelune320 bin/virelune-replay bin/virelune-solve bin/virelune-essai lib/virelune/virelune lib/virelune/virelune320 \
    share/applications/virelune.desktop; do
  [ -f "$prefixe/$fichier" ] || echec "non installé : $fichier"
done
for dossier in data sons; do
  diff -r "$sources/$dossier" "$prefixe/share/virelune/$dossier" >/dev/null || echec "$dossier/ installé incomplet"
done
for taille in 16 32 48 64 128 256; do
  icone="$prefixe/share/icons/hicolor/${taille}x${taille}/apps/virelune.png"
  [ "$(identify -format '%m %wx%h' "$icone" 2>/dev/null)" = "PNG ${taille}x${taille}" ] || echec "icône $taille absente ou fausse"
done

for programme in virelune virelune320; do
  "$ici/jeu_reel.sh" "$prefixe/bin/$programme" "$ailleurs" "$prefixe/share/virelune" ||
    echec "$programme installé : la partie a échoué"
done

# Level 2 (no menu): the fly-over ended, two steps. The level is named as in the source tree, the script
# and the picture relative to the folder the tool starts in.
printf '300 press return\n2500 press up\n2800 press up\n3500 end\n' >"$ailleurs/script.txt"
(cd "$ailleurs" && "$prefixe/bin/virelune-replay" --level 2 --step 20 --screenshot installe.bmp \
  data/niveaux/niveau2.lvl script.txt) >"$travail/installe.json"
(cd "$sources" && "$construction/virelune-replay" --level 2 --step 20 --screenshot "$travail/source.bmp" \
  data/niveaux/niveau2.lvl "$ailleurs/script.txt") >"$travail/source.json"
cmp -s "$travail/installe.json" "$travail/source.json" || echec "états différents : $(cat "$travail"/*.json)"
couleurs=$(identify -format '%k' "$ailleurs/installe.bmp")
[ "$couleurs" -gt 500 ] || echec "rejeu installé peu texturé : $couleurs couleurs"
ecart=$(compare -metric AE "$ailleurs/installe.bmp" "$travail/source.bmp" null: 2>&1 || true)
[ "$ecart" = "0" ] || echec "l'image du rejeu installé diffère de $ecart pixels"
# The level designer's example, in a folder of the designer's: the installed solver finds a way to win it
# and the installed replay tool, playing that script, wins.
cp "$sources/docs/exemple.lvl" "$ailleurs/"
(cd "$ailleurs" && "$prefixe/bin/virelune-solve" exemple.lvl >exemple.txt) || echec "le solveur installé a échoué"
fin=$(cd "$ailleurs" && "$prefixe/bin/virelune-replay" exemple.lvl exemple.txt)
case "$fin" in *'"gagne": true'*) ;; *) echec "l'exemple du guide n'est pas gagné : $fin" ;; esac

echo "installation : fichiers en place, jeux lancés d'ailleurs, rejeu identique ($couleurs couleurs)"
