#!/usr/bin/env bash
# Plays the real game in its window with real key presses: the menu closes, the ball moves, the scene is
# textured, and the quit key ends the program with exit code 0.
# Usage: jeu_reel.sh PROGRAM [WORKING_DIRECTORY]   (needs an X display; the test command provides one)
set -euo pipefail
programme=$1
dossier=${2:-$PWD}
captures=$(mktemp -d /tmp/virelune-jeu-XXXXXX)
pid=
terminer() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "${GARDER_CAPTURES:-}" ] || rm -rf "$captures"
}
trap terminer EXIT

cd "$dossier"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$programme" >"$captures/sortie.txt" 2>&1 &
pid=$!

# By process as well as by title: the engine tests' own windows bear the same title.
fenetre=$(timeout 20 xdotool search --sync --all --pid "$pid" --name "virelune project - alpha release" | head -n 1)
[ -n "$fenetre" ] || { echo "la fenêtre du jeu ne s'est pas ouverte"; exit 1; }
xdotool windowfocus --sync "$fenetre" 2>/dev/null || true

capture() { sleep "$2"; import -window "$fenetre" "$captures/$1.png"; }
touche() { xdotool windowfocus "$fenetre" 2>/dev/null || true; xdotool key --delay 80 "$@"; }
# Number of distinct colours of a capture: a textured scene has many, a flat clear colour one.
couleurs() { identify -format '%k' "$captures/$1.png"; }
# The pictures differ above the head-up display (whose frame-rate counter changes by itself).
differentes() {
  for i in 1 2; do convert "$captures/${!i}.png" -gravity north -crop 100%x75%+0+0 +repage "$captures/haut$i.png"; done
  [ "$(compare -metric AE "$captures/haut1.png" "$captures/haut2.png" null: 2>&1 || true)" != "0" ]
}

# Presses the keys until the picture changes (a loaded machine may drop the first presses).
agir() {
  local avant=$1 apres=$2 message=$3; shift 3
  for essai in 1 2 3 4 5; do
    touche "$@"
    capture "$apres" 1
    differentes "$avant" "$apres" && return 0
  done
  echo "$message"
  exit 1
}

# The game loads its textures after its window opens, for seconds on a loaded machine: keys pressed before
# its first frame wait in the queue, and pressed again by agir they would be acted on twice.
for _ in $(seq 1 40); do
  capture menu 0.5
  [ "$(couleurs menu)" -gt 500 ] && break
done
agir menu sans_menu "le menu ne s'est pas fermé" Return   # "Jouer" closes the menu
touche Return            # ends the opening fly-over and starts the clock
capture au_depart 3
agir au_depart apres "le ballon n'a pas bougé" Up
n=$(couleurs apres)
[ "$n" -gt 500 ] || { echo "scène peu texturée : $n couleurs"; exit 1; }

touche x
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then echo "le jeu ne s'est pas arrêté sur la touche x"; exit 1; fi
code=0
wait "$pid" || code=$?
pid=
[ "$code" -eq 0 ] || { echo "code de sortie $code"; cat "$captures/sortie.txt"; exit 1; }
echo "partie réelle : $n couleurs, sortie 0"
