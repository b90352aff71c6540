#!/usr/bin/env bash
# virelune-essai started with a good share link plays that link's level in its real window: the window opens
# with the game's caption and a textured picture, return starts the countdown, the forward key rolls the ball
# onto the level's key two boxes ahead (its icon lights up), and x (or the key given, alt+F4 as the window's close
# button) ends the trial with exit code 0. No window manager runs under the test display: alt+F4 reaches the
# trial itself, as on Windows.
# Usage: essai_lien.sh VIRELUNE_ESSAI SOURCE_ROOT [END_KEY]     (needs an X display; the test command provides one)
set -euo pipefail
programme=$(realpath "$1")
source=$(realpath "$2")
fin=${3:-x}
captures=$(mktemp -d /tmp/virelune-essai-lien-XXXXXX)
# shellcheck source=support/fenetre_jeu.sh
. "$(dirname "$0")/support/fenetre_jeu.sh"
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$captures"' EXIT
echec() {
  echo "$*"
  head -c 2000 "$captures/sortie.txt"
  exit 1
}

# docs/exemple.lvl as a full address: a floor of four boxes, the key on the third, the ball on the first
# heading along the floor, the exit on a pillar at the far end.
lien='https://exemple.org/virelune/#niveau=1AAeEr_UBBL-4AgC_uAIAZGRlHgFoZGcFAWZkZQUBZ2RmAAABewdO'

# Played as level 2, which opens on its fly-over without the menu, from the tree's data folder: the link is
# no file there, and the shipped levels differ.
cd "$source"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$programme" --level 2 "$lien" >"$captures/sortie.txt" 2>&1 &
pid=$!
attendre_image
capturer depart
[ "$(longueur_barre depart)" -ge 98 ] || echec "barre du temps à $(longueur_barre depart) % avant le départ"
cle_eteinte depart 0 || echec "la clé est allumée au départ"
menu_cache depart || echec "le menu s'ouvre sur un niveau 2"

# Return ends the fly-over and starts the countdown; pressed again only while the bar stays full (a loaded
# machine may drop a press), since in play it would open the menu.
for _ in 1 2 3 4 5; do
  touche Return
  sleep 1.5
  capturer parti
  [ "$(longueur_barre parti)" -lt 98 ] && break
done
barre=$(longueur_barre parti)
[ "$barre" -lt 98 ] || echec "le compte à rebours ne part pas : barre à $barre %"

# Each press of the forward key rolls the ball one box; the key lies two boxes ahead.
for _ in 1 2 3 4; do
  touche Up
  sleep 1
  capturer cle
  cle_allumee cle 0 && break
done
cle_allumee cle 0 || echec "la touche avant n'amène pas le ballon sur la clé du lien (or : $(or_de_cle cle 0) ‰)"
couleurs=$(identify -format '%k' "$captures/cle.png")
[ "$couleurs" -gt 500 ] || echec "scène peu texturée : $couleurs couleurs"

touche "$fin"
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && echec "l'essai ne s'arrête pas sur $fin"
code=0
wait "$pid" || code=$?
pid=
[ "$code" -eq 0 ] || echec "code de sortie $code"
echo "lien joué : barre à $barre % après entrée, clé du lien prise, $couleurs couleurs, $fin, sortie 0"
