#!/usr/bin/env bash
# What Windows players download, from a build made by construire.sh: FOLDER/virelune-windows.zip, one
# Virelune/ folder with the programs, the DLLs they need, data/, sons/, LISEZMOI.txt and the licences (with
# SDL's source), and FOLDER/virelune-installation.exe, the NSIS installer of the same files.
# windows/empaqueter.sh FOLDER
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
dossier="$(realpath "$1")"
prefixe="$dossier/dependances/prefixe"
version="$(cat "$dossier/jeu/version.txt")"
programmes=(virelune virelune320 virelune-replay virelune-solve virelune-essai)

rm -rf "$dossier/paquet"
jeu="$dossier/paquet/Virelune"
mkdir -p "$jeu/licences"
for programme in "${programmes[@]}"; do cp "$dossier/jeu/$programme.exe" "$jeu/"; done
cp -r "$racine/data" "$racine/sons" "$jeu/"

# The DLLs of the libraries built for Windows that the programs load, and those they load in turn; the
# system's own DLLs (KERNEL32, OPENGL32, ...) are Windows' part.
dll_importees() { x86_64-w64-mingw32-objdump -p "$1" | sed -nE 's/^[[:space:]]*DLL Name: (.*)$/\1/p'; }
a_examiner=("$jeu"/*.exe)
while [ ${#a_examiner[@]} -gt 0 ]; do
  fichier=${a_examiner[0]}
  a_examiner=("${a_examiner[@]:1}")
  while read -r nom; do
    fournie=$(find "$prefixe/bin" -maxdepth 1 -iname "$nom" | head -n 1)
    if [ -n "$fournie" ] && [ ! -f "$jeu/$(basename "$fournie")" ]; then
      cp "$fournie" "$jeu/"
      a_examiner+=("$jeu/$(basename "$fournie")")
    fi
  done < <(dll_importees "$fichier")
done

# The licences of Virelune and of every library the programs carry, where the library sources come from,
# and the exact source of SDL (LGPL 2.1), with the script that built it, shipped with its DLL.
sources="$dossier/dependances/sources"
"$racine/packaging/licences.sh" "$jeu/licences"
licence() { cp "$(compgen -G "$sources/$1-[0-9]*/" | head -n 1)/COPYING" "$jeu/licences/$2.txt"; }
licence libsdl1.2 SDL
licence sdl-mixer1.2 SDL_mixer
licence libogg ogg
licence libvorbis vorbis
source_sdl="$jeu/licences/source-SDL"
mkdir -p "$source_sdl"
dsc_sdl=$(compgen -G "$sources/libsdl1.2_*.dsc" | head -n 1)
# The .dsc lists the archives it is made of, after its "Files:" line.
for archive in $(sed -n '/^Files:/,/^[^ ]/{/^ /p}' "$dsc_sdl" | awk '{print $3}'); do cp "$sources/$archive" "$source_sdl/"; done
cp "$dsc_sdl" "$source_sdl/"
cp "$racine/windows/dependances.sh" "$source_sdl/construire-pour-windows.sh"
{
  echo "Virelune : le code est sous licence MIT (Virelune.txt), les images, modèles, sons et musiques que"
  echo "son générateur fabrique sous licence CC BY 4.0 (Virelune-ressources.txt). stb_image, qui décode les"
  echo "images dans le jeu, est sous licence MIT ou domaine public (stb_image.txt)."
  echo
  echo "Bibliothèques livrées avec Virelune, construites pour Windows depuis les paquets source de Debian 12"
  echo "(apt-get source NOM, correctifs de Debian compris) :"
  echo
  for dsc in "$sources"/*.dsc; do
    echo "  $(sed -nE 's/^Source: (.*)$/\1/p' "$dsc") $(sed -nE 's/^Version: (.*)$/\1/p' "$dsc")"
  done
  echo
  echo "SDL 1.2 (SDL.dll) est sous licence LGPL 2.1 (SDL.txt). Sa source exacte est livrée ici, dans le dossier"
  echo "source-SDL : le paquet source Debian dont SDL.dll est construite (dpkg-source -x $(basename "$dsc_sdl")"
  echo "le déballe, correctifs appliqués) et construire-pour-windows.sh, le script qui l'a construite. Chacun"
  echo "peut remplacer SDL.dll par sa propre construction, modifiée ou non, de la même interface."
  echo "Empreintes SHA-256 :"
  (cd "$source_sdl" && sha256sum -- * | sed 's/^/  /')
  echo
  echo "SDL_mixer 1.2 est sous licence zlib (SDL_mixer.txt), libogg et libvorbis sous licence BSD (ogg.txt,"
  echo "vorbis.txt)."
} >"$jeu/licences/SOURCES.txt"

# The files a player opens in Notepad: UTF-8 with a byte-order mark and CRLF line ends, which every Notepad
# reads as such (the oldest ones take UTF-8 without the mark for their legacy code page, and bare LF for
# one long line).
pour_le_bloc_notes() {  # SOURCE DESTINATION
  { printf '\xef\xbb\xbf'; sed 's/\r$//; s/$/\r/' "$1"; } >"$2.nouveau"
  mv "$2.nouveau" "$2"
}
sed "s/@VERSION@/$version/" "$racine/windows/LISEZMOI.txt" >"$jeu/LISEZMOI.txt"
for texte in "$jeu/LISEZMOI.txt" "$jeu"/licences/*.txt; do pour_le_bloc_notes "$texte" "$texte"; done

rm -f "$dossier/virelune-windows.zip"
(cd "$dossier/paquet" && zip -q -r -X "$dossier/virelune-windows.zip" Virelune)

# The installer installs these very files and its uninstaller deletes them one by one, then the folders,
# deepest first: nothing else the player put there is removed.
nsis="$dossier/paquet/nsis"
mkdir -p "$nsis"
en_windows() { echo "${1//\//\\}"; }
{
  (cd "$jeu" && find . -mindepth 1 -type d | sort) | while read -r sous_dossier; do
    echo "CreateDirectory \"\$INSTDIR\\$(en_windows "${sous_dossier#./}")\""
  done
  (cd "$jeu" && find . -type f | sort) | while read -r f; do
    sous_dossier=$(dirname "${f#./}")
    if [ "$sous_dossier" = . ]; then echo 'SetOutPath "$INSTDIR"'; else echo "SetOutPath \"\$INSTDIR\\$(en_windows "$sous_dossier")\""; fi
    echo "File \"$jeu/${f#./}\""
  done
} >"$nsis/fichiers.nsh"
{
  (cd "$jeu" && find . -type f | sort) | while read -r f; do echo "Delete \"\$INSTDIR\\$(en_windows "${f#./}")\""; done
  (cd "$jeu" && find . -mindepth 1 -type d | sort -r) | while read -r d; do echo "RMDir \"\$INSTDIR\\$(en_windows "${d#./}")\""; done
} >"$nsis/suppressions.nsh"
for programme in "${programmes[@]}"; do echo "!insertmacro PROGRAMME_OCCUPE \"\$R1\\$programme.exe\""; done >"$nsis/programmes.nsh"
makensis -V2 -DVERSION="$version" -DFICHIERS="$nsis/fichiers.nsh" -DSUPPRESSIONS="$nsis/suppressions.nsh" \
  -DPROGRAMMES="$nsis/programmes.nsh" \
  -DICONE="$dossier/jeu/virelune.ico" -DSORTIE="$dossier/virelune-installation.exe" "$racine/windows/installation.nsi"
