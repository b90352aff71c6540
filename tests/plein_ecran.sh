#!/usr/bin/env bash
# Full screen, which is the window manager's job: on a wide screen of its own with openbox running, F11
# fills the screen with the 4:3 picture between black bars and F11 again gives the window back at its size,
# the game drawing textured frames all along. With the replay tool, a script ends in the same state whether
# or not it switches twice during play.
# Usage: plein_ecran.sh PROGRAM WIDTH HEIGHT REPOSITORY [REPLAY_TOOL]
set -euo pipefail
programme=$1 largeur=$2 hauteur=$3 depot=$4 rejeu=${5:-}
ici=$(cd "$(dirname "$0")" && pwd)
ecran_l=1600 ecran_h=900           # 16:9: the 4:3 picture is 1200 x 900 with bars of 200 at each side
image_l=$((ecran_h * 4 / 3))
barre=$(((ecran_l - image_l) / 2))

if [ -z "${PLEIN_ECRAN_AFFICHAGE:-}" ]; then
  PLEIN_ECRAN_AFFICHAGE=1 exec xvfb-run -a -s "-screen 0 ${ecran_l}x${ecran_h}x24" "$0" "$@"
fi

captures=$(mktemp -d /tmp/virelune-plein-XXXXXX)
openbox >"$captures/openbox.txt" 2>&1 &
wm=$!
pid=
trap 'kill $pid $wm 2>/dev/null; [ -n "${GARDER_CAPTURES:-}" ] || rm -rf "$captures"' EXIT
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox ne s'est pas lancé"; exit 1; }
cd "$depot"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# shellcheck source=support/fenetre_jeu.sh
. "$ici/support/fenetre_jeu.sh"
# Waits up to 10 s for the window to have the size.
attendre_taille() {
  for _ in $(seq 1 100); do
    [ "$(taille_fenetre "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  echo "la fenêtre mesure $(taille_fenetre "$1") au lieu de $2"
  exit 1
}
# Number of distinct colours of a region (WxH+X+Y) of a capture: a textured scene has many, a bar one.
couleurs() { convert "$captures/$1.png" -crop "$2" +repage -format '%k' info:; }
# Largest channel value of a region: 0 when it is all black.
maximum() { convert "$captures/$1.png" -crop "$2" +repage -format '%[fx:maxima.r+maxima.g+maxima.b]' info:; }
capture_ecran() { sleep 1; capture "$1" root; }
capture_fenetre() { sleep 1; capture "$1"; }

SDL_AUDIODRIVER=dummy "$programme" >"$captures/sortie.txt" 2>&1 &
pid=$!
fenetre=$(fenetre_de "$pid")
[ -n "$fenetre" ] || { echo "la fenêtre du jeu ne s'est pas ouverte"; exit 1; }
attendre_taille "$fenetre" "${largeur}x${hauteur}"
# The first textured frame (textures load for seconds on a loaded machine), then "Jouer" and the end of the
# opening fly-over.
for _ in $(seq 1 40); do
  capture_fenetre menu
  [ "$(couleurs menu "${largeur}x${hauteur}+0+0")" -gt 500 ] && break
done
touche Return
sleep 0.5
touche Return

touche F11
attendre_taille "$fenetre" "${ecran_l}x${ecran_h}"
capture_ecran plein
n=$(couleurs plein "${image_l}x${ecran_h}+${barre}+0")
[ "$n" -gt 500 ] || { echo "image peu texturée en plein écran : $n couleurs"; exit 1; }
for bande in "${barre}x${ecran_h}+0+0" "${barre}x${ecran_h}+$((barre + image_l))+0"; do
  [ "$(maximum plein "$bande")" = "0" ] || { echo "bande $bande pas noire"; exit 1; }
done
# The picture reaches the bars: its outer columns are not all black.
for colonne in "4x${ecran_h}+${barre}+0" "4x${ecran_h}+$((barre + image_l - 4))+0"; do
  [ "$(maximum plein "$colonne")" != "0" ] || { echo "l'image ne va pas jusqu'aux bandes ($colonne)"; exit 1; }
done

touche F11
attendre_taille "$fenetre" "${largeur}x${hauteur}"
capture_fenetre retour
touche Up
capture_fenetre apres
for nom in retour apres; do
  n=$(couleurs "$nom" "${largeur}x${hauteur}+0+0")
  [ "$n" -gt 500 ] || { echo "image peu texturée après le retour en fenêtre ($nom) : $n couleurs"; exit 1; }
done
# The game goes on: rolling forward changes the picture above the head-up display.
for nom in retour apres; do
  convert "$captures/$nom.png" -crop "${largeur}x$((hauteur * 3 / 4))+0+0" +repage "$captures/haut_$nom.png"
done
[ "$(compare -metric AE "$captures/haut_retour.png" "$captures/haut_apres.png" null: 2>&1 || true)" != "0" ] ||
  { echo "l'image ne change plus après le retour en fenêtre"; exit 1; }
touche x
code=0
wait "$pid" || code=$?
pid=
[ "$code" -eq 0 ] || { echo "code de sortie $code"; cat "$captures/sortie.txt"; exit 1; }
echo "plein écran ${ecran_l}x${ecran_h} et retour en ${largeur}x${hauteur}, images texturées, sortie 0"

[ -n "$rejeu" ] || exit 0
# Menu, fly-over, a few steps and turns; the switches at 1.5 s and 4 s of play, watched in real time so that
# the window manager acts during the replay.
script="0 press return
100 press return
1000 press up
1500 press f11
2000 press left
2600 press up
4000 press f11
4600 press up
6500 end"
grep -v f11 <<<"$script" >"$captures/sans.txt"
cat <<<"$script" >"$captures/avec.txt"
niveau=data/niveaux/niveau1.lvl
attendu=$("$rejeu" "$niveau" "$captures/sans.txt")
"$rejeu" --watch "$niveau" "$captures/avec.txt" >"$captures/avec.json" &
pid=$!
fenetre=$(fenetre_de "$pid")
[ -n "$fenetre" ] || { echo "la fenêtre du rejeu ne s'est pas ouverte"; exit 1; }
tailles=()
while kill -0 "$pid" 2>/dev/null; do
  tailles+=("$(taille_fenetre "$fenetre" 2>/dev/null || true)")
  sleep 0.2
done
wait "$pid"
pid=
# Sizes seen while the window was there, one a line.
printf '%s\n' "${tailles[@]}" | grep -E '^[0-9]+x[0-9]+$' | uniq >"$captures/tailles.txt" || true
vues=$(tr '\n' ' ' <"$captures/tailles.txt")
grep -qx "${ecran_l}x${ecran_h}" "$captures/tailles.txt" && [ "$(tail -n 1 "$captures/tailles.txt")" = "800x600" ] ||
  { echo "le rejeu n'est pas passé en plein écran puis revenu en fenêtre : $vues"; exit 1; }
[ "$(cat "$captures/avec.json")" = "$attendu" ] ||
  { echo "état final changé par le plein écran : $(cat "$captures/avec.json") au lieu de $attendu"; exit 1; }
echo "rejeu : mêmes états finaux avec et sans plein écran ($attendu)"
