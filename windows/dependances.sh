#!/usr/bin/env bash
# Cross-builds the game's libraries for Windows from Debian's source packages into FOLDER/prefixe, once:
# SDL 1.2, libogg, libvorbis and SDL_mixer 1.2 with Ogg music. A later run finds them there and does nothing.
# windows/dependances.sh FOLDER
set -euo pipefail
dossier="$(realpath -m "$1")"
prefixe="$dossier/prefixe"
hote=x86_64-w64-mingw32
temoin="$prefixe/.complet"
if [ -f "$temoin" ]; then exit 0; fi

sources="$dossier/sources"
apt_local="$dossier/apt"
mkdir -p "$sources" "$apt_local/sources.list.d" "$apt_local/lists/partial" "$prefixe"

# The downloads' and the libraries' own output and warnings go to a log, shown when a build fails.
journal="$dossier/journal.txt"
: >"$journal"
echouer() {
  cat "$journal"
  echo "échec de la construction de $1 pour Windows (journal : $journal)"
  exit 1
}

# apt-get source needs deb-src entries, which the machine's apt sources may not list: the same archives and
# suites are written as deb-src entries in a sources folder of our own, with lists of our own, so that the
# machine's apt configuration stays as it is.
sources_deb_src() {
  local fichier
  for fichier in /etc/apt/sources.list.d/*.sources; do
    [ -f "$fichier" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$fichier" >"$apt_local/sources.list.d/$(basename "$fichier")"
  done
  for fichier in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$fichier" ] || continue
    sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$fichier" >"$apt_local/sources.list.d/$(basename "$fichier" .list)-source.list"
  done
}
apt_a_nous=(-o "Dir::Etc::sourcelist=/dev/null" -o "Dir::Etc::sourceparts=$apt_local/sources.list.d"
  -o "Dir::State::Lists=$apt_local/lists")

telecharger() {
  local paquet="$1"
  if compgen -G "$sources/$paquet-[0-9]*/" >/dev/null; then return; fi
  (cd "$sources" && apt-get "${apt_a_nous[@]}" source -qq "$paquet") >>"$journal" 2>&1 || echouer "$paquet"
}

sources_deb_src
apt-get "${apt_a_nous[@]}" update -qq >>"$journal" 2>&1 || echouer "la liste des paquets source"
for paquet in libsdl1.2 libogg libvorbis sdl-mixer1.2; do telecharger "$paquet"; done

export PKG_CONFIG_PATH="$prefixe/lib/pkgconfig"
export PKG_CONFIG_LIBDIR="$prefixe/lib/pkgconfig"
export CPPFLAGS="-I$prefixe/include"
export LDFLAGS="-L$prefixe/lib"
# shellcheck source=../scripts/commun.sh
source "$(dirname "$0")/../scripts/commun.sh"

# configure, make and make install of one unpacked source folder, with its own extra options.
construire() {
  local nom="$1"
  shift
  local source
  source="$(compgen -G "$sources/$nom-[0-9]*/" | head -n1)"
  echo "Construction pour Windows : $(basename "$source")"
  (cd "$source" && ./configure --host="$hote" --prefix="$prefixe" --disable-static --enable-shared "$@" &&
    make -j"$TACHES" && make install) >>"$journal" 2>&1 || echouer "$nom"
}

construire libsdl1.2 --disable-stdio-redirect
construire libogg
construire libvorbis
# Only the library: the mixer's sample programs do not link for Windows.
construire_mixer() {
  local source
  source="$(compgen -G "$sources/sdl-mixer1.2-[0-9]*/" | head -n1)"
  echo "Construction pour Windows : $(basename "$source")"
  (cd "$source" && ./configure --host="$hote" --prefix="$prefixe" --disable-static --enable-shared \
    --with-sdl-prefix="$prefixe" --enable-music-ogg --disable-music-mod --disable-music-midi --disable-music-mp3 \
    --disable-music-flac --disable-music-ogg-shared &&
    make -j"$TACHES" build/libSDL_mixer.la && make install-hdrs install-lib) >>"$journal" 2>&1 || echouer sdl-mixer1.2
}
construire_mixer
# Without the Ogg libraries found, the mixer's configure quietly leaves Ogg music out.
grep -qi "DLL Name: libvorbisfile" <<<"$(x86_64-w64-mingw32-objdump -p "$prefixe/bin/SDL_mixer.dll")" ||
  echouer "sdl-mixer1.2 (sans musique Ogg)"
touch "$temoin"
