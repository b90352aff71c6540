#!/usr/bin/env bash
# Starts the real game in a folder whose data are missing or damaged, plays a little and quits: the window
# opens, the game runs and draws what it can, "Jouer" closes its menu and the restart key brings it back,
# and the quit key ends it with exit code 0.
# Usage: donnees_abimees.sh PROGRAM SOURCE_ROOT CASE   (needs an X display; the test command provides one)
# Cases, each built from the real data/ and sons/:
#   sans_donnees  an empty folder: the game also says, on one line of its standard output, where it looked
#   tronquees     every file cut to half its size       entetes    every file cut to its first 16 bytes
#   vides         every file emptied                   brouillees every file replaced by random bytes
#   corps_brouilles  the first 64 bytes kept (a valid header), the rest random
#   niveaux_absurdes the level files full of absurd numbers, the other files intact
set -euo pipefail
shopt -s inherit_errexit
programme=$(realpath "$1")
source=$(realpath "$2")
ici=$(cd "$(dirname "$0")" && pwd)
cas=$3
dossier=$(mktemp -d /tmp/virelune-abimees-XXXXXX)
pid=
terminer() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "${GARDER_DOSSIER:-}" ] || rm -rf "$dossier"
}
trap terminer EXIT

# Deterministic bytes, so that a failure can be reproduced: perl's generator with a fixed seed per file.
octets_aleatoires() {  # SIZE SEED
  perl -e 'srand($ARGV[1]); my $n = $ARGV[0]; print pack("C*", map { int(rand(256)) } 1 .. $n);' "$1" "$2"
}

# Rewrites every file of data/ and sons/ with the given function of (path, size, seed).
abimer() {
  local fonction=$1 graine=1 fichier taille
  while IFS= read -r fichier; do
    taille=$(stat -c %s "$fichier")
    "$fonction" "$fichier" "$taille" "$graine"
    graine=$((graine + 1))
  done < <(find "$dossier/data" "$dossier/sons" -type f | sort)
}
moitie() { truncate -s $(($2 / 2)) "$1"; }
entete() { truncate -s 16 "$1"; }
vider() { truncate -s 0 "$1"; }
brouiller() { octets_aleatoires "$2" "$3" >"$1"; }
brouiller_corps() {
  local garde=64
  [ "$2" -gt $garde ] || return 0
  { head -c $garde "$1"; octets_aleatoires $(($2 - garde)) "$3"; } >"$1.neuf"
  mv "$1.neuf" "$1"
}

# Lines of seven fields with numbers far outside the grid and the int range, unknown types, absurd gravity
# and direction vectors, thousands of boxes and objects past every limit, and lines of random bytes.
niveau_absurde() {
  perl -e '
    srand($ARGV[0]);
    print "1 2147483647 2147483647 2147483647 0 0 0\n2 99999999999999999999 -5 3 0 0 0\n";
    print "3 1000000 -1000000 7 0 0 0\n4 0 0 0 0 0 0\n2 0 0 1 0 0 0\n";
    for (1 .. 4000) {
      my @t = (1, 5, 6, 7, 9, 0, 8, -3, 2147483647);
      my $type = $t[int(rand(@t))];
      my @v = map { int(rand(400)) - 200 } 1 .. 3;
      my @g = map { (0, 1, -1, 1000000, -2147483648)[int(rand(5))] } 1 .. 3;
      print join(" ", $type, @v, @g), "\n";
    }
    for (1 .. 200) { print pack("C*", map { int(rand(256)) } 1 .. int(rand(80))), "\n"; }
  ' "$1" >"$2"
}

case "$cas" in
  sans_donnees) ;;
  tronquees | entetes | vides | brouillees | corps_brouilles | niveaux_absurdes)
    cp -r "$source/data" "$source/sons" "$dossier/"
    case "$cas" in
      tronquees) abimer moitie ;;
      entetes) abimer entete ;;
      vides) abimer vider ;;
      brouillees) abimer brouiller ;;
      corps_brouilles) abimer brouiller_corps ;;
      niveaux_absurdes)
        graine=1
        for niveau in "$dossier"/data/niveaux/*.lvl; do niveau_absurde $graine "$niveau"; graine=$((graine + 1)); done
        ;;
    esac
    ;;
  *) echo "cas inconnu : $cas"; exit 2 ;;
esac

cd "$dossier"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$programme" >"$dossier/sortie.txt" 2>"$dossier/erreurs.txt" &
pid=$!

vivant() { kill -0 "$pid" 2>/dev/null; }
mort_en_route() {
  local code=0
  wait "$pid" || code=$?
  pid=
  echo "$cas : le jeu s'est arrêté tout seul $1 (code $code)"
  tail -n 20 "$dossier/erreurs.txt"
  exit 1
}

captures=$dossier
# shellcheck source=support/fenetre_jeu.sh
. "$ici/support/fenetre_jeu.sh"
fenetre=$(fenetre_de "$pid" 30)
[ -n "$fenetre" ] || { vivant || mort_en_route "avant d'ouvrir sa fenêtre"; echo "$cas : pas de fenêtre"; exit 1; }
trap 'echo "$cas : commande en échec, ligne $LINENO : $BASH_COMMAND"' ERR
set -E

# Presses the keys until the menu is shown (true) or hidden (false), at most three times: a loaded machine may
# drop a press, and a press too many would act again (Return in play reopens the menu).
jusqu_au_menu() {
  local voulu=$1 nom=$2 message=$3
  shift 3
  for _ in 1 2 3; do
    touche "$@"
    sleep 1.5
    vivant || mort_en_route "$message"
    capturer "$nom"
    if [ "$voulu" = visible ]; then menu_visible "$nom" && return 0; else menu_cache "$nom" && return 0; fi
  done
  echo "$cas : $message sans effet (blanc du menu : $(blanc_du_menu "$nom") ‰)"
  exit 1
}

# Level 1 opens with the menu up, its entries written whatever the data (textured or as plain blocks):
# "Jouer" closes it. Whatever the data, the level is playable or already lost (no box under the ball):
# every key of play is pressed, the music loaded from its Ogg file, then the level restarted (menu again,
# closed again). Return is pressed only in the menu: in play it would reopen the menu or, once the level is
# lost, set it up again; in the menu the quit key does nothing.
# Keys pressed before the first frame (the level is set up after the window opens, for seconds on a loaded
# machine) would wait in the queue and, pressed again, be acted on twice: first wait for a picture (the
# menu draws something, if only untextured glyphs, over the black of a window not yet drawn).
couleurs=1
for _ in $(seq 1 60); do
  sleep 0.5
  capturer menu
  couleurs=$(identify -format '%k' "$dossier/menu.png")
  [ "$couleurs" -gt 1 ] && break
  vivant || mort_en_route "avant sa première image"
done
[ "$couleurs" -gt 1 ] || { echo "$cas : rien n'est dessiné ($couleurs couleur)"; exit 1; }
sleep 0.5
capturer menu
menu_visible menu || { echo "$cas : pas de menu au départ (blanc du menu : $(blanc_du_menu menu) ‰)"; exit 1; }
jusqu_au_menu cache jeu "Jouer" Return
touche Up space Left m Shift_R s s
jusqu_au_menu visible menu_encore "Échap" Escape
jusqu_au_menu cache rejoue "Jouer après redémarrage" Return
touche Up Right
sleep 1
vivant || mort_en_route "pendant la partie"
capturer capture
couleurs=$(identify -format '%k' "$dossier/capture.png")
[ "$couleurs" -gt 1 ] || { echo "$cas : rien n'est dessiné ($couleurs couleur)"; exit 1; }

for _ in 1 2 3 4 5; do
  touche x
  for _ in $(seq 1 30); do vivant || break; sleep 0.1; done
  vivant || break
done
vivant && { echo "$cas : le jeu ne s'est pas arrêté sur la touche x"; exit 1; }
code=0
wait "$pid" || code=$?
pid=
[ "$code" -eq 0 ] || { echo "$cas : code de sortie $code"; tail -n 20 "$dossier/erreurs.txt"; exit 1; }

if [ "$cas" = sans_donnees ]; then
  attendu="Dossier des données introuvable : $dossier/data "
  premiere=$(head -n 1 "$dossier/sortie.txt")
  [ "${premiere#"$attendu"}" != "$premiere" ] || {
    echo "$cas : première ligne « $premiere », attendu « $attendu... »"; exit 1; }
  [ "$(grep -c "introuvable" "$dossier/sortie.txt")" -eq 1 ] || { echo "$cas : message répété"; exit 1; }
elif grep -q "introuvable" "$dossier/sortie.txt"; then
  echo "$cas : le dossier data/ est là mais le jeu dit ne pas le trouver"; exit 1
fi
echo "$cas : fenêtre ouverte, menu fermé, redémarré, fermé encore, $couleurs couleurs dessinées, sortie 0"
