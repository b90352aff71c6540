#!/usr/bin/env bash
# Builds the .deb with CPack and checks it as a fresh machine would get it: the control fields name the
# libraries the programs need and the GL library SDL loads, the package holds the same files as an install
# into /usr, its copyright file gives every licence in full, and the game unpacked from it into a scratch
# root starts from another folder and quits with 0.
# Usage: installation_deb.sh BUILD_FOLDER   (needs an X display; the test command provides one)
set -euo pipefail
construction=$1
ici=$(cd "$(dirname "$0")" && pwd)
travail=$(mktemp -d /tmp/virelune-deb-XXXXXX)
trap 'rm -rf "$travail"' EXIT
echec() { echo "$*"; exit 1; }

cpack --config "$construction/CPackConfig.cmake" -B "$travail/paquet" >"$travail/cpack.txt" 2>&1 ||
  { cat "$travail/cpack.txt"; echec "cpack a échoué"; }
paquet=$(ls "$travail"/paquet/virelune_*.deb)

[ "$(dpkg-deb -f "$paquet" Package)" = virelune ] || echec "nom du paquet faux"
dependances=$(dpkg-deb -f "$paquet" Depends)
# sdl12-compat first: apt takes the first alternative on a machine that has neither SDL 1.2.
case ", $dependances," in *", libsdl1.2-compat-shim | libsdl1.2debian,"*) ;; *) echec "sdl12-compat n'est pas préféré : $dependances" ;; esac
for bibliotheque in libgl1 libsdl1.2debian libsdl-mixer1.2 libglu1-mesa libstdc++6; do
  case ", $dependances," in *", $bibliotheque "* | *", $bibliotheque,"*) ;; *) echec "dépendance $bibliotheque absente : $dependances" ;; esac
done

# The pictures are decoded inside the game: no picture library is asked for.
case "$dependances" in *libsdl-image*) echec "dépendance à SDL_image : $dependances" ;; esac

# The package's files are exactly those of an install into /usr.
DESTDIR="$travail/reference" cmake --install "$construction" --prefix /usr >/dev/null
(cd "$travail/reference" && find . -type f | sort) >"$travail/attendus.txt"
dpkg-deb -c "$paquet" | awk '$1 !~ /^d/ {print $6}' | sort >"$travail/contenu.txt"
diff "$travail/attendus.txt" "$travail/contenu.txt" || echec "le paquet ne contient pas l'installation"

dpkg -x "$paquet" "$travail/racine"

# The licences: Debian's copyright file in its machine-readable form, every licence its files name given in
# full, and the licence files themselves.
doc="$travail/racine/usr/share/doc/virelune"
copyright="$doc/copyright"
[ -f "$copyright" ] || echec "pas de fichier copyright"
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  echec "copyright : pas au format de Debian"
grep -q '^Copyright: 2027 the Virelune developers' "$copyright" || echec "copyright : titulaire absent"
nommees=$(sed -nE '/^Files:/,/^$/{s/^License: (.*)$/\1/p}' "$copyright" | sed 's/ or /\n/g' | sort -u)
for licence in $nommees; do
  texte=$(awk -v l="License: $licence" '$0 == l {garder = 1; next} /^[^ ]/ {garder = 0} garder' "$copyright" | wc -l)
  [ "$texte" -gt 10 ] || echec "copyright : texte de la licence $licence absent"
done
for licence in Expat CC-BY-4.0; do grep -qx "$licence" <<<"$nommees" || echec "copyright : licence $licence absente"; done
cmp -s "$doc/LICENSE" "$ici/../LICENSE" && cmp -s "$doc/LICENSE-ASSETS" "$ici/../LICENSE-ASSETS" ||
  echec "les fichiers de licence ne sont pas dans le paquet"
mkdir -p "$travail/ailleurs"
"$ici/jeu_reel.sh" "$travail/racine/usr/bin/virelune" "$travail/ailleurs" "$travail/racine/usr/share/virelune" ||
  echec "le jeu du paquet a échoué"
echo "paquet : $(basename "$paquet"), dépendances et contenu justes, jeu lancé"
