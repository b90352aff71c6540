# Reads the head-up display and the menu from captures of the real game window; sourced by the real-window
# tests. The HUD is drawn in a 640 x 480 overlay space, origin at the bottom left, stretched over the window:
# key icon rang from x = 32 rang + 16 to 32 rang + 48 and y = 16 to 80; time bar from x = 496 (full) to 624,
# y = 16 to 32, over a half-black backing. Needs $fenetre (the X window) and $captures (a folder).

# Captures the window into $captures/NAME.png; a failed capture, or one not of the window's size, fails.
capturer() {
  local nom=$1 taille attendue
  # One refused read of a window's picture is the X server's passing state ("Resource temporarily
  # unavailable"): a few more tries, then the last one's error stands.
  local essai
  for essai in 1 2 3 4 5; do
    import -window "$fenetre" "$captures/$nom.png" 2>"$captures/import.err" && break
    [ "$essai" -lt 5 ] || { cat "$captures/import.err"; return 1; }
    sleep 0.2
  done
  taille=$(identify -format '%wx%h' "$captures/$nom.png")
  attendue=$(xwininfo -id "$fenetre" | awk '/Width:/ {l=$2} /Height:/ {h=$2} END {print l "x" h}')
  [ "$taille" = "$attendue" ] || { echo "capture $nom de $taille, fenêtre de $attendue"; return 1; }
}

# "R G B" a line for the pixels of capture NAME between overlay x0 ... x1 and y0 ... y1.
pixels_overlay() {
  local nom=$1 x0=$2 x1=$3 y0=$4 y1=$5 largeur hauteur
  read -r largeur hauteur < <(identify -format '%w %h\n' "$captures/$nom.png")
  local gauche=$((x0 * largeur / 640)) droite=$((x1 * largeur / 640))
  local haut=$((hauteur - y1 * hauteur / 480)) bas=$((hauteur - y0 * hauteur / 480))
  [ "$bas" -gt "$haut" ] || bas=$((haut + 1))  # at least one row in a small window
  convert "$captures/$nom.png" -crop "$((droite - gauche))x$((bas - haut))+$gauche+$haut" +repage -depth 8 txt:- |
    sed -n 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# Length of the time bar in capture NAME, in percent of the full bar: the bar is opaque and bright, while
# its half-black backing is at most half as bright as the scene behind it.
longueur_barre() {
  local lignes
  lignes=$(pixels_overlay "$1" 496 624 24 25)
  awk '{ m = $1; if ($2 > m) m = $2; if ($3 > m) m = $3; if (m > 150) n++ } END { print int(100 * n / NR + 0.5) }' \
    <<<"$lignes"
}

# Per mille of the pixels of key icon RANG in capture NAME that are gold: the lit icon is an opaque gold key,
# the faded one a grey key at half opacity, and the wood of the boxes is paler than the gold.
or_de_cle() {
  local nom=$1 rang=$2 lignes
  lignes=$(pixels_overlay "$nom" $((32 * rang + 19)) $((32 * rang + 45)) 19 77)
  awk '{ if ($1 - $3 > 110 && $2 - $3 > 60) n++ } END { print int(1000 * n / NR) }' <<<"$lignes"
}
# A lit icon has about 200 per mille of gold, a faded one none.
cle_allumee() { local o; o=$(or_de_cle "$1" "$2"); [ "$o" -gt 100 ]; }
cle_eteinte() { local o; o=$(or_de_cle "$1" "$2"); [ "$o" -lt 20 ]; }

# Per mille of near-white pixels over the menu's first entry, "Jouer" (overlay x 240 ... 400, y 336 ... 374):
# shown, the menu writes its selected entry opaque there, textured or as plain blocks, and the menu's dark
# panel holds everything behind it well below white.
blanc_du_menu() {
  local lignes
  lignes=$(pixels_overlay "$1" 240 400 336 374)
  awk '{ if ($1 > 230 && $2 > 230 && $3 > 230) n++ } END { print int(1000 * n / NR) }' <<<"$lignes"
}
# The menu shows about 100 per mille of white there, the game in play none.
menu_visible() { local b; b=$(blanc_du_menu "$1"); [ "$b" -gt 40 ]; }
menu_cache() { local b; b=$(blanc_du_menu "$1"); [ "$b" -lt 5 ]; }
