#!/usr/bin/env bash
# The tools' one command line: -h and --help (and /? for the Windows programs) print the usage on the
# standard output with code 0, an unknown option one line and the usage on the standard error with code 2,
# and the solver and an unwatched replay never open the audio device (SDL's disk driver would write its file,
# as it does for a watched replay).
# Usage: ligne_de_commande.sh PROGRAM_FOLDER REPOSITORY [.exe]   (needs an X display; .exe runs them in Wine)
set -euo pipefail
dossier=$1 depot=$2 extension=${3:-}
travail=$(mktemp -d /tmp/virelune-ligne-XXXXXX)
trap 'rm -rf "$travail"' EXIT
echec() { echo "$*"; exit 1; }
lancer() {  # TOOL ARGS...
  local outil="$dossier/$1$extension"
  shift
  if [ -n "$extension" ]; then wine "$outil" "$@"; else "$outil" "$@"; fi
}
# The Windows runtime writes CRLF line ends.
sans_cr() { tr -d '\r' <"$1"; }

aides=(-h --help)
[ -z "$extension" ] || aides+=("/?")
for outil in virelune-replay virelune-solve virelune-essai; do
  for aide in "${aides[@]}"; do
    code=0
    lancer "$outil" "$aide" >"$travail/sortie" 2>"$travail/erreurs" </dev/null || code=$?
    [ "$code" -eq 0 ] || echec "$outil $aide : code $code au lieu de 0"
    [[ "$(sans_cr "$travail/sortie")" == "usage : $outil "* ]] || echec "$outil $aide : sortie « $(cat "$travail/sortie") »"
    [ ! -s "$travail/erreurs" ] || echec "$outil $aide écrit sur l'erreur : $(cat "$travail/erreurs")"
  done
  usage=$(sans_cr "$travail/sortie")
  # An unknown option, first or after a known one with its value.
  for ligne in "--inconnue" "--level 1 -z"; do
    code=0
    # shellcheck disable=SC2086
    lancer "$outil" $ligne niveau.lvl >"$travail/sortie" 2>"$travail/erreurs" </dev/null || code=$?
    [ "$code" -eq 2 ] || echec "$outil $ligne : code $code au lieu de 2"
    [ ! -s "$travail/sortie" ] || echec "$outil $ligne écrit sur la sortie : $(cat "$travail/sortie")"
    attendu="option inconnue : ${ligne##* }"$'\n'"$usage"
    [ "$(sans_cr "$travail/erreurs")" = "$attendu" ] || echec "$outil $ligne : erreur « $(cat "$travail/erreurs") »"
  done
done

# The tools that play for nobody: nothing reaches the audio device, where a watched replay's sound goes.
son="$travail/son.raw"
fichier_son=$son
[ -z "$extension" ] || fichier_son=$(winepath -w "$son")
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$fichier_son" SDL_DISKAUDIODELAY=0
cd "$depot"
lancer virelune-solve data/niveaux/niveau1.lvl >"$travail/plan.txt" 2>"$travail/erreurs" ||
  echec "virelune-solve : $(cat "$travail/erreurs")"
[ ! -e "$son" ] || echec "virelune-solve a ouvert le périphérique audio"
lancer virelune-replay data/niveaux/niveau1.lvl "$travail/plan.txt" >"$travail/etat.json" 2>"$travail/erreurs" ||
  echec "virelune-replay : $(cat "$travail/erreurs")"
[ ! -e "$son" ] || echec "virelune-replay a ouvert le périphérique audio"
grep -q '"gagne": true' "$travail/etat.json" || echec "le rejeu muet ne gagne pas : $(cat "$travail/etat.json")"
lancer virelune-replay --watch data/niveaux/niveau1.lvl "$travail/plan.txt" >/dev/null 2>"$travail/erreurs" ||
  echec "virelune-replay --watch : $(cat "$travail/erreurs")"
[ -s "$son" ] || echec "le rejeu regardé n'a rien joué sur le périphérique audio"
echo "aide, options inconnues et silence des outils justes"
