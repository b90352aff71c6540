# Shell helpers of the tests that drive the real game's window with xdotool and look at it with ImageMagick:
# finding the window, pressing keys, capturing it, and reading the head-up display and the menu from the
# captures. Sourced. The caller sets captures (a scratch folder) and fenetre (the X window, see fenetre_de);
# attendre_image and agir also need pid (the game's process) and a function echec MESSAGE that reports and
# exits.
#
# The HUD is drawn in a 640 x 480 overlay space, origin at the bottom left, stretched over the window: key
# icon rang from x = 32 rang + 16 to 32 rang + 48 and y = 16 to 80; time bar from x = 496 (full) to 624,
# y = 16 to 32, over a half-black backing.

titre_jeu="virelune project - alpha release"
fenetre=

# Seconds one key press or one capture may take: far more than either needs on a loaded machine (under a
# second), so that a call hung on the X server fails its test naming the step instead of running into the
# test's own time limit with no word of where it stopped.
BORNE_ETAPE_S=${BORNE_ETAPE_S:-30}

# Runs one call to the X server bounded by BORNE_ETAPE_S and returns its exit code; a call that hangs ends
# the test (exit code 124) with "STEP : bloqué" on the error output, wherever the call was made from. With
# -e FILE the call's own error output goes to FILE (/dev/null to drop it), not that message.
borne() {  # [-e FILE] STEP COMMAND...
  local erreurs='' etape code=0
  if [ "$1" = -e ]; then erreurs=$2; shift 2; fi
  etape=$1
  shift
  if [ -n "$erreurs" ]; then
    timeout "$BORNE_ETAPE_S" "$@" 2>"$erreurs" || code=$?
  else
    timeout "$BORNE_ETAPE_S" "$@" || code=$?
  fi
  if [ "$code" -eq 124 ]; then
    echo "$etape : bloqué plus de $BORNE_ETAPE_S s ($1 ne répond plus)" >&2
    exit 124
  fi
  return "$code"
}

# The window of process PID, waited for up to SECONDS (20 by default); empty when none opened. By process as
# well as by title: the engine tests' own windows bear the same title.
fenetre_de() {  # PID [SECONDS]
  timeout "${2:-20}" xdotool search --sync --all --pid "$1" --name "$titre_jeu" | head -n 1 || true
}

# "WIDTHxHEIGHT" of a window.
taille_fenetre() { xwininfo -id "$1" | awk '/Width:/ {l=$2} /Height:/ {h=$2} END {print l "x" h}'; }

# Presses the keys in the game's window. Giving it the focus may fail (the window just closed, or no window
# manager to grant it: the keys go to the window under the pointer), but not hang.
touche() {  # KEY...
  borne -e /dev/null "le passage du clavier à la fenêtre $fenetre" xdotool windowfocus "$fenetre" || true
  borne "l'appui sur $*" xdotool key --delay 80 "$@"
}

# Captures a window (the game's by default, root for the whole screen) into $captures/NAME.png. A window just
# mapped, or a server under load, can refuse one read of its picture ("Resource temporarily unavailable"): a
# few more tries, then the last one's error stands.
capture() {  # NAME [WINDOW]
  local nom=$1 cible=${2:-$fenetre} essai
  for essai in 1 2 3 4 5; do
    borne -e "$captures/import.err" "la capture $nom" import -window "$cible" "$captures/$nom.png" && return 0
    [ "$essai" -lt 5 ] || { cat "$captures/import.err"; return 1; }
    sleep 0.2
  done
}

# A capture of the game's window that fails unless it has the window's size.
capturer() {  # NAME
  local nom=$1 taille attendue
  capture "$nom" || return 1
  taille=$(identify -format '%wx%h' "$captures/$nom.png")
  attendue=$(taille_fenetre "$fenetre")
  [ "$taille" = "$attendue" ] || { echo "capture $nom de $taille, fenêtre de $attendue"; return 1; }
}

# The game's window, once its first textured frame is drawn (it loads its textures after opening it).
attendre_image() {
  fenetre=$(fenetre_de "$pid" 30)
  [ -n "$fenetre" ] || echec "la fenêtre ne s'est pas ouverte"
  for _ in $(seq 1 60); do
    capture image
    [ "$(identify -format '%k' "$captures/image.png")" -gt 500 ] && return 0
    sleep 0.5
  done
  echec "aucune image texturée"
}

# The two captures differ in the given crop (ImageMagick geometry); by default above the head-up display,
# whose frame-rate counter changes by itself.
differentes() {  # CAPTURE1 CAPTURE2 [CROP]
  local cadre=${3:-100%x75%+0+0}
  for i in 1 2; do
    convert "$captures/${!i}.png" -gravity north -crop "$cadre" +repage "$captures/cadre$i.png"
  done
  [ "$(compare -metric AE "$captures/cadre1.png" "$captures/cadre2.png" null: 2>&1 || true)" != "0" ]
}

# Presses the keys until the picture changes: a loaded machine may drop a press.
agir() {  # MESSAGE KEY...
  local message=$1
  shift
  capture avant
  for _ in 1 2 3 4 5; do
    touche "$@"
    sleep 1
    capture apres
    differentes avant apres && return 0
  done
  echec "$message"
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
