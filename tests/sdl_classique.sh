#!/usr/bin/env bash
# Unpacks Debian's classic SDL 1.2 (libsdl1.2debian) into a folder of the build, without installing it, so
# that the tests can run the game on it through LD_LIBRARY_PATH. Kept from one run to the next.
# Usage: sdl_classique.sh FOLDER
set -euo pipefail
dossier=$(realpath -m "$1")
[ -n "$(find "$dossier" -name libSDL-1.2.so.0 2>/dev/null | head -n 1)" ] && exit 0
telechargement=$(mktemp -d /tmp/virelune-sdl-XXXXXX)
trap 'rm -rf "$telechargement"' EXIT
cd "$telechargement"
if ! apt-get download libsdl1.2debian >/dev/null 2>&1; then
  # No package lists yet (a fresh machine): fetch them once.
  sudo_si_besoin=()
  if [ "$(id -u)" -ne 0 ]; then sudo_si_besoin=(sudo); fi
  "${sudo_si_besoin[@]}" apt-get update -qq
  apt-get download libsdl1.2debian >/dev/null
fi
rm -rf "$dossier"
dpkg -x libsdl1.2debian_*.deb "$dossier"
[ -n "$(find "$dossier" -name libSDL-1.2.so.0)" ] || { echo "libSDL-1.2.so.0 absente du paquet"; exit 1; }
echo "SDL classique : $(dpkg-deb -f libsdl1.2debian_*.deb Version)"
