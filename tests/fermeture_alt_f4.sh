#!/usr/bin/env bash
# A program of the game in its real window ends on Alt+F4 with exit code 0, as on its window's close button:
# no window manager runs under the test display, so the key reaches the program itself, as on Windows.
# Usage: fermeture_alt_f4.sh PROGRAM SOURCE_ROOT [ARGUMENTS...]   (needs an X display)
set -euo pipefail
programme=$(realpath "$1")
source=$(realpath "$2")
shift 2
captures=$(mktemp -d /tmp/virelune-alt-f4-XXXXXX)
# shellcheck source=support/fenetre_jeu.sh
. "$(dirname "$0")/support/fenetre_jeu.sh"
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$captures"' EXIT
echec() {
  echo "$*"
  head -c 2000 "$captures/sortie.txt"
  exit 1
}

cd "$source"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$programme" "$@" >"$captures/sortie.txt" 2>&1 &
pid=$!
attendre_image
touche alt+F4
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && echec "$(basename "$programme") ne s'arrête pas sur Alt+F4"
code=0
wait "$pid" || code=$?
pid=
[ "$code" -eq 0 ] || echec "Alt+F4 donne le code $code"
echo "$(basename "$programme") : Alt+F4, sortie 0"
