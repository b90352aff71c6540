#!/usr/bin/env bash
# Makes the README's screenshots docs/captures/niveauN.png by playing each level through the real engine:
# the replay tool ends the opening fly-over, makes a few moves, lifts the camera over the level with the
# fly-over key and saves the last frame, so the pictures follow the levels whenever they change.
# Usage: docs/captures.sh [BUILD_FOLDER]   (default build/)
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(cd "${1:-$racine/build}" && pwd)
# shellcheck source=../scripts/commun.sh
source "$racine/scripts/commun.sh"
# Always a private X server: on a desktop, a window partly hidden by another would spoil its picture.
if [ -z "${VIRELUNE_CAPTURES_XVFB:-}" ]; then
  VIRELUNE_CAPTURES_XVFB=1 sans_ecran "$0" "$construction"
  exit
fi
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

# For each level: the forward steps taken before the camera lifts (up to a key or to the first obstacle),
# and the milliseconds of fly-over before the picture (the wider the level, the higher the camera must be).
pas_par_niveau=(3 2 3 2 2 1)
survol_par_niveau=(1400 1400 1300 1500 1500 1300)
DEBUT_COUPS=2500   # ms: the camera is back behind the ball after the opening fly-over
ECART_PAS=300      # ms between two steps (a step lasts 1/6 s)
LARGEUR_IMAGE=640  # pixels: the 800 x 600 window scaled down for the README

# The replay script of level $1: return closes the menu (level 1 only) and ends the opening fly-over.
script() {
  local niveau=$1 ms=$DEBUT_COUPS
  [ "$niveau" -eq 1 ] && echo "100 press return"
  echo "300 press return"
  for _ in $(seq 1 "${pas_par_niveau[niveau - 1]}"); do
    echo "$ms press up"
    ms=$((ms + ECART_PAS))
  done
  echo "$ms press s"
  echo "$((ms + survol_par_niveau[niveau - 1])) end"
}

mkdir -p "$racine/docs/captures"
for niveau in 1 2 3 4 5 6; do
  script "$niveau" >"$travail/niveau$niveau.txt"
  (cd "$racine" && "$construction/virelune-replay" --level "$niveau" --screenshot "$travail/niveau$niveau.bmp" \
    "data/niveaux/niveau$niveau.lvl" "$travail/niveau$niveau.txt") >"$travail/etat$niveau.json"
  convert "$travail/niveau$niveau.bmp" -resize "$LARGEUR_IMAGE" -strip "$racine/docs/captures/niveau$niveau.png"
  echo "niveau $niveau : $(cat "$travail/etat$niveau.json")"
done
