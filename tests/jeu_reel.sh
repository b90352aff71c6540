#!/usr/bin/env bash
# Plays the real game in its window with real key presses on a level of the test's own, reading the head-up
# display from captures: "Jouer" and the confirm key start the countdown (the bar shrinks), the forward key
# rolls the ball onto a key (its icon lights up, the other stays faded), the restart key sets the level up
# again (both icons faded, the bar full), the scene is textured, and the quit key ends the program with
# exit code 0.
# Usage: jeu_reel.sh PROGRAM SOURCE_ROOT                    a built game, played on a copy of the tree's data
#        jeu_reel.sh LAUNCHER FOLDER INSTALLED_DATA_FOLDER  an installed launcher, started from FOLDER
# (needs an X display; the test command provides one)
set -euo pipefail
shopt -s inherit_errexit
programme=$(realpath "$1")
source=$(realpath "$2")
installees=${3:+$(realpath "$3")}
ici=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=support/fenetre_jeu.sh
. "$ici/support/fenetre_jeu.sh"
dossier=$(mktemp -d /tmp/virelune-jeu-XXXXXX)
trap '[ -n "${GARDER_CAPTURES:-}" ] || rm -rf "$dossier"' EXIT

# Level 1 (shown with the menu up) replaced by a floor three boxes wide: the ball starts at x = 0 facing +X,
# one key one step ahead, the other at the far end, out of reach of the few forward presses below.
# From a source tree the game plays a copy of data/ and sons/ in the temporary folder; an installed
# launcher goes to its own data folder, whose level 1 is then rewritten (a throw-away install).
if [ -n "$installees" ]; then
  depart=$source
  niveau1=$installees/data/niveaux/niveau1.lvl
else
  cp -r "$source/data" "$source/sons" "$dossier/"
  depart=$dossier
  niveau1=$dossier/data/niveaux/niveau1.lvl
fi
{
  echo "# Niveau des essais en fenêtre réelle"
  for x in 0 1 2 3 4 5 6; do for y in -1 0 1; do echo "1 $x $y 0 0 0 0"; done; done
  echo "2 0 0 1 0 0 0"
  echo "3 0 0 -1 0 0 0"
  echo "4 1 0 0 0 0 0"
  echo "6 1 0 1 0 0 -1"
  echo "6 6 0 1 0 0 -1"
} >"$niveau1"

# From the menu of level 1 to play: "Jouer" closes the menu and the confirm key ends the fly-over, starting
# the countdown. Return is pressed only while the bar stays full (a loaded machine may drop a press): in play
# it would open the menu. Leaves the bar's two last lengths, a second apart,
# in $barre_avant and $barre_apres; fails, saying so, when the countdown does not start.
demarrer_compte_a_rebours() {
  for _ in 1 2 3 4 5 6; do
    capturer avant
    sleep 1
    capturer apres
    barre_avant=$(longueur_barre avant)
    barre_apres=$(longueur_barre apres)
    [ "$barre_apres" -lt 98 ] && [ "$barre_apres" -lt "$barre_avant" ] && return 0
    touche Return
    sleep 1.5
  done
  echo "le compte à rebours ne part pas : barre à $barre_apres %"
  return 1
}

partie() {
  captures=$(mktemp -d "$dossier/essai-XXXXXX")
  cd "$depart"
  SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$programme" >"$captures/sortie.txt" 2>&1 &
  pid=$!
  trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; true' EXIT

  fenetre=$(fenetre_de "$pid")
  [ -n "$fenetre" ] || { echo "la fenêtre du jeu ne s'est pas ouverte"; exit 1; }
  borne -e /dev/null "le passage du clavier à la fenêtre" xdotool windowfocus --sync "$fenetre" || true

  # The game loads its textures after its window opens, for seconds on a loaded machine: keys pressed before
  # its first frame wait in the queue, and pressed again below would be acted on twice.
  local couleurs=0
  for _ in $(seq 1 40); do
    sleep 0.5
    capturer menu
    couleurs=$(identify -format '%k' "$captures/menu.png")
    [ "$couleurs" -gt 500 ] && break
  done
  [ "$couleurs" -gt 500 ] || { echo "pas de première image texturée : $couleurs couleurs"; exit 1; }
  local barre
  barre=$(longueur_barre menu)
  [ "$barre" -ge 98 ] || { echo "barre du temps à $barre % avant le départ"; exit 1; }
  cle_eteinte menu 0 && cle_eteinte menu 1 || { echo "une clé est allumée au départ"; exit 1; }
  menu_visible menu || { echo "pas de menu au départ"; exit 1; }

  demarrer_compte_a_rebours
  local avant=$barre_avant apres=$barre_apres
  cle_eteinte apres 0 && cle_eteinte apres 1 || { echo "une clé s'allume avant que le ballon ne bouge"; exit 1; }
  menu_cache apres || { echo "le menu reste affiché en jeu"; exit 1; }

  # The forward key rolls the ball one cell, onto the first key.
  for _ in 1 2 3; do
    touche Up
    sleep 1
    capturer cle
    cle_allumee cle 0 && break
  done
  cle_allumee cle 0 || { echo "la touche avant n'amène pas le ballon sur la clé (or : $(or_de_cle cle 0) ‰)"; exit 1; }
  cle_eteinte cle 1 || { echo "la seconde clé s'allume sans avoir été prise (or : $(or_de_cle cle 1) ‰)"; exit 1; }
  local pendant
  pendant=$(longueur_barre cle)
  [ "$pendant" -lt "$apres" ] || { echo "la barre du temps ne raccourcit pas : $apres % puis $pendant %"; exit 1; }
  local n
  n=$(identify -format '%k' "$captures/cle.png")
  [ "$n" -gt 500 ] || { echo "scène peu texturée : $n couleurs"; exit 1; }

  # The restart key sets level 1 up again, menu up: no key taken, the countdown not started.
  for _ in 1 2 3; do
    touche Escape
    sleep 1.5
    capturer recommence
    cle_eteinte recommence 0 && break
  done
  cle_eteinte recommence 0 || { echo "la clé reste allumée après la touche de redémarrage"; exit 1; }
  menu_visible recommence || { echo "le menu ne revient pas au redémarrage"; exit 1; }
  barre=$(longueur_barre recommence)
  [ "$barre" -ge 98 ] || { echo "barre du temps à $barre % après le redémarrage"; exit 1; }

  # The quit key does nothing in the menu: "Jouer" first.
  touche Return
  sleep 1
  for _ in 1 2 3; do
    touche x
    for _ in $(seq 1 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null || break
  done
  if kill -0 "$pid" 2>/dev/null; then echo "le jeu ne s'est pas arrêté sur la touche x"; exit 1; fi
  local code=0
  wait "$pid" || code=$?
  pid=
  [ "$code" -eq 0 ] || { echo "code de sortie $code"; cat "$captures/sortie.txt"; exit 1; }
  echo "partie réelle : barre $avant % puis $apres % puis $pendant %, clé allumée puis éteinte, $n couleurs, sortie 0"
}

# A real window on a loaded machine can still drop a key press at the wrong moment: one more go before
# calling it a failure (a real fault fails both). Each go runs in a subshell of its own, outside any
# condition, so that any failed command in it, a capture or a reading, ends that go as a failure.
for essai in 1 2; do
  set +e
  (
    set -eE
    trap 'echo "commande en échec, ligne $LINENO : $BASH_COMMAND"' ERR
    partie
  ) >"$dossier/essai$essai.txt" 2>&1
  code=$?
  set -e
  if [ "$code" -eq 0 ]; then cat "$dossier/essai$essai.txt"; exit 0; fi
  echo "essai $essai (code $code) : $(cat "$dossier/essai$essai.txt")"
done
exit 1
