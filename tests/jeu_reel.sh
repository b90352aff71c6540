#!/usr/bin/env bash
# Plays the real game in its window with real key presses: the menu closes, the ball moves, the scene is
# textured, and the quit key ends the program with exit code 0.
# Usage: jeu_reel.sh PROGRAM [WORKING_DIRECTORY]   (needs an X display; the test command provides one)
set -euo pipefail
programme=$1
dossier=${2:-$PWD}
captures=$(mktemp -d /tmp/virelune-jeu-XXXXXX)
trap '[ -n "${GARDER_CAPTURES:-}" ] || rm -rf "$captures"' EXIT

cd "$dossier"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$programme" >"$captures/sortie.txt" 2>&1 &
pid=$!

fenetre=$(timeout 20 xdotool search --sync --name "virelune project - alpha release" | head -n 1)
[ -n "$fenetre" ] || { echo "la fenêtre du jeu ne s'est pas ouverte"; exit 1; }
xdotool windowfocus --sync "$fenetre" 2>/dev/null || true

capture() { sleep "$2"; import -window "$fenetre" "$captures/$1.png"; }
touche() { xdotool windowfocus "$fenetre" 2>/dev/null || true; xdotool key --delay 80 "$@"; }
# Number of distinct colours of a capture: a textured scene has many, a flat clear colour one.
couleurs() { identify -format '%k' "$captures/$1.png"; }
differentes() { [ "$(compare -metric AE "$captures/$1.png" "$captures/$2.png" null: 2>&1 || true)" != "0" ]; }

capture menu 1.5
touche Return            # "Jouer" closes the menu
capture sans_menu 0.5
differentes menu sans_menu || { echo "le menu ne s'est pas fermé"; exit 1; }
touche Return            # ends the opening fly-over and starts the clock
capture au_depart 2.5
touche Up Up
capture apres 1.5
differentes au_depart apres || { echo "le ballon n'a pas bougé"; exit 1; }
n=$(couleurs apres)
[ "$n" -gt 500 ] || { echo "scène peu texturée : $n couleurs"; exit 1; }

touche x
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then kill "$pid"; echo "le jeu ne s'est pas arrêté sur la touche x"; exit 1; fi
wait "$pid"
code=$?
[ "$code" -eq 0 ] || { echo "code de sortie $code"; cat "$captures/sortie.txt"; exit 1; }
echo "partie réelle : $n couleurs, sortie 0"
