#!/usr/bin/env bash
# The real program started where it cannot open its window, on a display that goes away, ended by signals
# in each state of a game, and started many times in a row: it always ends, in time, with the expected
# code and message, and never by a crash.
# Usage: demarrage_arret.sh CASE REPOSITORY CLOSER SDL_ROOT PROGRAM [ARGUMENT...]
#   SDL_ROOT  a folder holding another libSDL-1.2.so.0 (the classic library unpacked), or - for the system's
# Cases:
#   sans_affichage    no DISPLAY, or one where no server answers: exit code 1 and the "no display" line
#                     within 2 s, the terminal left alone (the tools too)
#   sans_glx          an X server without GLX: exit code 1 and the "no OpenGL" line, no signal
#   affichage_perdu   the X server killed during play: the game is gone within 2 s, not by a signal
#   signaux           SIGTERM and SIGINT in the menu, the opening fly-over, play and the end-of-level
#                     fly-over: exit code 0 within 3 s
#   vingt_demarrages  20 starts on one X server, each closed by the close button: exit code 0 within 2 s
set -euo pipefail
cas=$1 depot=$2 fermer=$3 racine_sdl=$4
shift 4
commande=("$@")
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
travail=$(mktemp -d /tmp/virelune-arret-XXXXXX)
captures=$travail
# shellcheck source=support/fenetre_jeu.sh
. "$(dirname "$0")/support/fenetre_jeu.sh"
pid= serveur=
terminer() {
  if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; fi
  if [ -n "$serveur" ]; then kill "$serveur" 2>/dev/null || true; wait "$serveur" 2>/dev/null || true; fi
  rm -rf "$travail"
}
trap terminer EXIT
echec() {
  echo "$*"
  [ -f "$travail/sortie.txt" ] && head -c 2000 "$travail/sortie.txt"
  exit 1
}

if [ "$racine_sdl" != - ]; then
  bibliotheques=$(dirname "$(find "$racine_sdl" -name libSDL-1.2.so.0 | head -n 1)")
  export LD_LIBRARY_PATH="$bibliotheques${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
  liens=$(ldd "${commande[0]}")
  [[ $liens == *"libSDL-1.2.so.0 => $bibliotheques/"* ]] || echec "la SDL de $racine_sdl n'est pas prise"
fi

# Job control: the game started in the background keeps SIGINT, which a script's background jobs ignore.
set -m

maintenant() { date +%s%N; }

# A private X server that numbers itself, kept for the whole test (no reset when its last client leaves).
demarrer_serveur() {
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 "$@" 3>"$travail/numero" >/dev/null 2>&1 &
  serveur=$!
  for _ in $(seq 1 100); do [ -s "$travail/numero" ] && break; sleep 0.1; done
  [ -s "$travail/numero" ] || echec "le serveur X ne démarre pas"
  export DISPLAY=":$(cat "$travail/numero")"
}

# The game played from its own folder (a copy of the data with the level of the test, when one is given).
dossier_de_jeu=$depot
lancer() {
  (cd "$dossier_de_jeu" && exec "${commande[@]}") >"$travail/sortie.txt" 2>&1 &
  pid=$!
  debut=$(maintenant)
}

# Waits for the game to end after the moment in debut; fails past LIMIT seconds. Sets code and duree (ms).
attendre_fin() {
  local limite=$1
  for _ in $(seq 1 $((limite * 20 + 20))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  duree=$((($(maintenant) - debut) / 1000000))
  kill -0 "$pid" 2>/dev/null && echec "toujours en marche après $duree ms"
  code=0
  wait "$pid" || code=$?
  pid=
  [ "$duree" -le $((limite * 1000)) ] || echec "fini en $duree ms, plus de $limite s"
}

attendre_code() {  # LIMIT CODE
  attendre_fin "$1"
  [ "$code" -eq "$2" ] || echec "code de sortie $code au lieu de $2"
}

# One row of boxes with a trap one cell ahead of the ball: cursor up bursts the ball and ends the level.
preparer_niveau_piege() {
  dossier_de_jeu=$travail/jeu
  mkdir -p "$dossier_de_jeu/data/niveaux"
  for partie in "$depot"/data/*; do
    [ "$(basename "$partie")" = niveaux ] || ln -s "$partie" "$dossier_de_jeu/data/"
  done
  ln -s "$depot/sons" "$dossier_de_jeu/sons"
  printf '%s\n' "1 0 0 0 0 0 0" "1 1 0 0 0 0 0" "1 2 0 0 0 0 0" "2 0 0 1 0 0 0" "3 0 0 -1 0 0 0" \
    "4 1 0 0 0 0 0" "9 1 0 1 0 0 -1" >"$dossier_de_jeu/data/niveaux/niveau1.lvl"
}

# Seconds a signalled game may take to end: the game stops at its next frame, then frees its level and closes
# SDL, well under a second on a quiet machine, but up to 1.6 s was seen with the whole suite running beside it.
# The bound tells a game that ends from one that ignores the signal, not how fast it ends.
LIMITE_SIGNAL_S=3

# Brings a fresh game to the state named, then sends the signal.
signal_dans_l_etat() {  # STATE SIGNAL
  lancer
  attendre_image
  case $1 in
    menu) ;;
    survol) agir "le menu ne s'est pas fermé" Return ;;
    jeu) agir "le menu ne s'est pas fermé" Return; touche Return; sleep 1 ;;
    survol_fin)
      agir "le menu ne s'est pas fermé" Return
      touche Return
      sleep 1
      agir "le ballon n'a pas roulé sur le piège" Up
      sleep 1 ;;
  esac
  kill -s "$2" "$pid"
  debut=$(maintenant)
  attendre_code "$LIMITE_SIGNAL_S" 0
  echo "$2 pendant $1 : sortie 0 en $duree ms"
}

case $cas in
  sans_affichage)
    # No DISPLAY at all, then one that names no server: the classic SDL would fall back on a text-mode driver.
    unset WAYLAND_DISPLAY
    personne=900
    while [ -e "/tmp/.X11-unix/X$personne" ]; do personne=$((personne + 1)); done
    for affichage in "" ":$personne"; do
      if [ -z "$affichage" ]; then unset DISPLAY; else export DISPLAY=$affichage; fi
      lancer
      attendre_code 2 1
      grep -q "^Pas d'affichage : " "$travail/sortie.txt" || echec "pas de message sur l'affichage absent"
      [ "$(wc -l <"$travail/sortie.txt")" -eq 1 ] || echec "plus d'une ligne"
      grep -q $'\e' "$travail/sortie.txt" && echec "le terminal a été pris par un pilote en mode texte"
      echo "DISPLAY=${affichage:-(absent)} : $(cat "$travail/sortie.txt") (code 1 en $duree ms)"
    done ;;
  sans_glx)
    demarrer_serveur -extension GLX
    lancer
    attendre_code 10 1
    grep -q "^Pas d'OpenGL : " "$travail/sortie.txt" || echec "pas de message sur l'OpenGL absent"
    echo "sans GLX : code 1 en $duree ms" ;;
  affichage_perdu)
    demarrer_serveur
    lancer
    attendre_image
    touche Return
    kill "$serveur"
    wait "$serveur" 2>/dev/null || true
    serveur=
    debut=$(maintenant)
    attendre_fin 2
    [ "$code" -lt 128 ] || echec "fini par le signal $((code - 128))"
    echo "affichage perdu : fini en $duree ms, code $code" ;;
  signaux)
    demarrer_serveur
    preparer_niveau_piege
    for etat in menu survol jeu survol_fin; do
      for signal in TERM INT; do signal_dans_l_etat "$etat" "$signal"; done
    done ;;
  vingt_demarrages)
    demarrer_serveur
    for n in $(seq 1 20); do
      lancer
      attendre_image
      "$fermer" "$fenetre"
      debut=$(maintenant)
      attendre_code 2 0
    done
    echo "20 démarrages, chacun fermé par la fenêtre avec le code 0" ;;
  *) echec "cas inconnu : $cas" ;;
esac
