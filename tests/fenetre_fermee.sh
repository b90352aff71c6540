#!/usr/bin/env bash
# The real program opens its window at the expected size with the game's caption, and closing the
# window ends it with exit code 0. Usage: fenetre_fermee.sh PROGRAM WIDTH HEIGHT CLOSER REPOSITORY
set -euo pipefail
programme=$1 largeur=$2 hauteur=$3 fermer=$4 depot=$5
captures=$(mktemp -d /tmp/virelune-fermee-XXXXXX)
# shellcheck source=support/fenetre_jeu.sh
. "$(dirname "$0")/support/fenetre_jeu.sh"
cd "$depot"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$programme" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$captures"' EXIT

fenetre=$(fenetre_de "$pid")
[ -n "$fenetre" ] || { echo "la fenêtre ne s'est pas ouverte"; exit 1; }
taille=$(taille_fenetre "$fenetre")
[ "$taille" = "${largeur}x${hauteur}" ] || { echo "taille $taille au lieu de ${largeur}x${hauteur}"; exit 1; }
sleep 1
"$fermer" "$fenetre"
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "le programme ne s'est pas arrêté à la fermeture"; exit 1; fi
code=0
wait "$pid" || code=$?
[ "$code" -eq 0 ] || { echo "code de sortie $code"; exit 1; }
echo "fenêtre ${taille}, fermée, sortie 0"
