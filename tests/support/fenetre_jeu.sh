# Shell helpers of the tests that drive the real game's window with xdotool and look at it with ImageMagick.
# Sourced; the caller sets pid (the game's process) and dossier_captures (a scratch folder), and defines
# echec MESSAGE, which reports and exits.

titre_jeu="virelune project - alpha release"
fenetre=

# A window just mapped, or a server under load, can refuse one read of its picture ("Resource temporarily
# unavailable"): a few more tries, then the last one's error stands.
capture() {
  for _ in 1 2 3 4; do
    import -window "$fenetre" "$dossier_captures/$1.png" 2>/dev/null && return 0
    sleep 0.2
  done
  import -window "$fenetre" "$dossier_captures/$1.png"
}
touche() { xdotool windowfocus "$fenetre" 2>/dev/null || true; xdotool key --delay 80 "$@"; }

# The game's window, once its first textured frame is drawn (it loads its textures after opening it).
attendre_image() {
  fenetre=$(timeout 30 xdotool search --sync --all --pid "$pid" --name "$titre_jeu" | head -n 1) || true
  [ -n "$fenetre" ] || echec "la fenêtre ne s'est pas ouverte"
  for _ in $(seq 1 60); do
    capture image
    [ "$(identify -format '%k' "$dossier_captures/image.png")" -gt 500 ] && return 0
    sleep 0.5
  done
  echec "aucune image texturée"
}

# The two captures differ in the given crop (ImageMagick geometry); by default above the head-up display,
# whose frame-rate counter changes by itself.
differentes() {  # CAPTURE1 CAPTURE2 [CROP]
  local cadre=${3:-100%x75%+0+0}
  for i in 1 2; do
    convert "$dossier_captures/${!i}.png" -gravity north -crop "$cadre" +repage "$dossier_captures/cadre$i.png"
  done
  [ "$(compare -metric AE "$dossier_captures/cadre1.png" "$dossier_captures/cadre2.png" null: 2>&1 || true)" != "0" ]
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
