#!/usr/bin/env bash
# Writes the .deb's copyright file (Debian's machine-readable format) to OUTPUT: Virelune's code under the
# MIT (Expat) licence, what its generator makes under CC BY 4.0, and stb_image, built into the game, under
# MIT or public domain; each licence's full text from LICENSE, LICENSE-ASSETS and Debian's stb_image header.
# packaging/copyright.sh OUTPUT
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
stb=/usr/include/stb/stb_image.h

# A licence text as a paragraph's body: each line indented by one space, an empty line as " .".
paragraphe() { sed -E 's/^$/./; s/^/ /'; }
entre() { sed -n "/$1/,/$2/p"; }  # from the line matching the first pattern to the one matching the second

{
  cat <<'FIN'
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Virelune
Upstream-Contact: Virelune team <team@virelune.example>

Files: *
Copyright: 2027 the Virelune developers
License: Expat

Files: data/* sons/* packaging/icones/* tools/generateur/planche.png docs/captures/*
Copyright: 2027 the Virelune developers
License: CC-BY-4.0
Comment: Made by the game's generator, tools/generateur. To credit them: "Virelune, by the Virelune
 developers, CC BY 4.0".

Files: stb_image.h
Copyright: 2017 Sean Barrett
License: Expat or public-domain
Comment: Debian's libstb-dev header, built into the programs to decode the game's pictures.

License: Expat
FIN
  entre '^Permission is hereby granted' 'USE OR OTHER DEALINGS IN THE SOFTWARE' <"$racine/LICENSE" | paragraphe
  echo
  echo "License: CC-BY-4.0"
  sed -n '/^Attribution 4.0 International$/,$p' "$racine/LICENSE-ASSETS" | paragraphe
  echo
  echo "License: public-domain"
  entre '^This is free and unencumbered software' 'SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE' <"$stb" | paragraphe
} >"$1"
grep -q "^ Creative Commons may be contacted" "$1" && grep -q "^ Permission is hereby granted" "$1" &&
  grep -q "^ This is free and unencumbered" "$1" || { echo "copyright : un texte de licence manque"; exit 1; }
