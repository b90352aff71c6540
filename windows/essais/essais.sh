#!/usr/bin/env bash
# The Windows version's tests: the real .exe files of the zip and of the installer run under Wine, in a
# private Wine prefix made for the run, with real key presses, against the Linux programs' results.
#   programmes   the games are GUI programs and the tools console ones, each with the game's icon, its
#                version and its manifest (Windows 10 and 11, UTF-8 code page, aware of the display's
#                scale); every DLL they load is shipped in the zip or is part of Windows
#   chemins      all five programs run from a folder whose path holds spaces, an apostrophe, accented
#                letters and Cyrillic, and the tools read and write files named so
#   console      the tools' usage read back from a console shows its accents; -h, --help and /? print the
#                usage, an unknown option is refused, and the silent tools open no audio device
#   textes       the zip's text files are UTF-8 with a byte-order mark and CRLF line ends, and hold the
#                licences of Virelune, of every library shipped, and SDL's source
#   plein_ecran  F11 fills the screen with the textured picture, F11 again gives the 800 x 600 window back
#   jeu_reel     virelune.exe and virelune320.exe unpacked from the zip into an empty folder, started from
#                another folder, play the test level of tests/jeu_reel.sh (menu, key, countdown, x gives 0)
#   fermeture    closing the window, and Alt+F4, end each game with exit code 0; Alt+F4 ends the trial too
#   rien_ecrit   after a game the game's folder, the folder it was started from and the Wine prefix's
#                drive hold exactly the files they held before
#   lien         virelune-solve.exe solves a share link, a whole address or its fragment alone, to the plan
#                and figures of the Linux virelune-solve, and leaves no file of the link's level behind
#   rejeux       virelune-replay.exe ends every shipped level's solved plan in the Linux JSON end state, on a
#                frame within the web tests' tolerance of the Linux one
#   sans_donnees without data/ the game says so in a message box, with what to do, then goes on
#   installateur the installer installs silently, with the Apps entry's size; the installed game plays from
#                another folder; with a game running it stops and changes nothing; installed again it
#                upgrades the same copy; into another folder (accents, Cyrillic, parents it makes) it
#                removes the first copy; the programs run there; the uninstaller leaves none of its files,
#                folders, shortcuts or registry entries behind
#   installation_guidee  the installer's pages with the game running: a message asks to quit it, Retry
#                installs, and the last page starts the game
#   sons         virelune-replay.exe plays every shipped level's solved plan at the mixer's pace, SDL 1.2's
#                disk driver recording: each effect is heard from its block and nothing else is, and the
#                effects are those of the Linux replay at the same simulated times
#   sons_parties the same for every game of the engine tests' table (tests/support/parties_moteur.cpp), each
#                playing the effects its row names
#   images       virelune-replay.exe draws the moments of play of tests/images/moments.js as the Linux tool
#                does, compared in 16 x 16 tiles
# windows/essais/essais.sh WINDOWS_BUILD_FOLDER DESKTOP_BUILD_FOLDER [TEST_NAME...]   (needs an X display)
set -euo pipefail
shopt -s inherit_errexit
racine="$(cd "$(dirname "$0")/../.." && pwd)"
windows="$(realpath "$1")"
bureau="$(realpath "$2")"
shift 2
choisis=("$@")
travail=$(mktemp -d /tmp/virelune-windows-XXXXXX)
# The game's window found, keys pressed and captures made as the Linux tests do, the captures kept in travail.
# shellcheck source=../../tests/support/fenetre_jeu.sh
source "$racine/tests/support/fenetre_jeu.sh"
captures=$travail
export WINEPREFIX="$travail/prefixe" WINEARCH=win64 WINEDEBUG=-all
# No .NET or HTML engine to offer to install in the new prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
nettoyer() {
  wineserver -k 2>/dev/null || true
  [ -n "${GARDER_DOSSIER:-}" ] || rm -rf "$travail"
}
trap nettoyer EXIT

echec() { echo "$*"; return 1; }

# The zip unpacked into a new empty folder: prints the game's folder, FOLDER/Virelune.
depaqueter() {
  local dossier
  dossier=$(mktemp -d "$travail/zip-XXXXXX")
  unzip -q "$windows/virelune-windows.zip" -d "$dossier"
  echo "$dossier/Virelune"
}

# A command that starts a Windows program under Wine, for the Linux tests' scripts that start a program.
lanceur() {  # PROGRAM.EXE (Unix or Windows path)
  local script
  script=$(mktemp "$travail/lanceur-XXXXXX")
  printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$1" >"$script"
  chmod +x "$script"
  echo "$script"
}

# Names and contents of every file under a folder, one line each, sorted.
inventaire() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0r md5sum); }

# The game started from FOLDER under Wine, in the background: sets pid, its window in fenetre once the first
# textured frame is drawn, its output in FOLDER/../sortie-*.txt.
demarrer_jeu() {  # EXE FOLDER [ARGUMENT...]
  sortie=$(mktemp "$travail/sortie-XXXXXX")
  (cd "$2" && exec wine "$1" "${@:3}" >"$sortie" 2>&1) &
  pid=$!
  fenetre=$(fenetre_de "$pid" 60)
  [ -n "$fenetre" ] || echec "la fenêtre du jeu ne s'est pas ouverte"
}

# Waits for the game to end, its exit code then in code_sortie; a failure after 10 s.
fin_du_jeu() {
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    echec "le jeu ne s'est pas arrêté"
  fi
  code_sortie=0
  wait "$pid" || code_sortie=$?
  pid=
}

# The DLLs every Windows has: the programs may load these without shipping them.
DLL_DU_SYSTEME=" kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll winmm.dll msvcrt.dll opengl32.dll glu32.dll "

# The application manifest built into a program (resource type 24), as text.
manifeste_de() {  # EXE
  local copie
  copie=$(mktemp "$travail/manifeste-XXXXXX")
  x86_64-w64-mingw32-objcopy -O binary --only-section=.rsrc "$1" "$copie"
  # The resource section holds the manifest's XML as it was written.
  tr -c '[:print:]\n' '\n' <"$copie" | sed -n '/<assembly/,/<\/assembly>/p'
}

essai_programmes() {
  local jeu programme genre attendu ressources dll manifeste
  jeu=$(depaqueter)
  for programme in virelune:GUI virelune320:GUI virelune-replay:CUI virelune-solve:CUI virelune-essai:CUI; do
    IFS=: read -r programme genre <<<"$programme"
    attendu="(Windows $genre)"
    grep -qF "$attendu" <<<"$(x86_64-w64-mingw32-objdump -p "$jeu/$programme.exe" | grep '^Subsystem')" ||
      echec "$programme.exe n'est pas un programme $attendu"
    ressources=$(x86_64-w64-mingw32-windres -i "$jeu/$programme.exe" -O rc 2>/dev/null)
    grep -q "RT_GROUP_ICON" <<<"$ressources" || echec "$programme.exe n'a pas d'icône"
    grep -q "\"OriginalFilename\", \"$programme.exe\"" <<<"$ressources" ||
      echec "$programme.exe n'a pas ses informations de version"
    manifeste=$(manifeste_de "$jeu/$programme.exe")
    for attendu in '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' '>UTF-8</activeCodePage>' \
      '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>' \
      '<requestedExecutionLevel level="asInvoker"'; do
      grep -qF "$attendu" <<<"$manifeste" || echec "$programme.exe : le manifeste n'a pas $attendu"
    done
  done
  for fichier in "$jeu"/*.exe "$jeu"/*.dll; do
    while read -r dll; do
      [[ "$DLL_DU_SYSTEME" == *" ${dll,,} "* ]] || [ -n "$(find "$jeu" -maxdepth 1 -iname "$dll")" ] ||
        echec "$(basename "$fichier") charge $dll, absente du zip"
    done < <(x86_64-w64-mingw32-objdump -p "$fichier" | sed -nE 's/^[[:space:]]*DLL Name: (.*)$/\1/p')
  done
  echo "  5 programmes, icône et version ; DLL livrées : $(cd "$jeu" && echo *.dll)"
}

essai_jeu_reel() {
  local jeu programme ailleurs
  jeu=$(depaqueter)
  for programme in virelune virelune320; do
    ailleurs=$(mktemp -d "$travail/ailleurs-XXXXXX")
    "$racine/tests/jeu_reel.sh" "$(lanceur "$jeu/$programme.exe")" "$ailleurs" "$jeu" ||
      echec "$programme.exe : la partie réelle a échoué"
  done
}

essai_fermeture() {
  local jeu programme largeur hauteur
  jeu=$(depaqueter)
  for programme in virelune:800:600 virelune320:320:240; do
    IFS=: read -r programme largeur hauteur <<<"$programme"
    "$racine/tests/fenetre_fermee.sh" "$(lanceur "$jeu/$programme.exe")" "$largeur" "$hauteur" \
      "$bureau/tests/fermer_fenetre" "$travail" || echec "$programme.exe : la fermeture de la fenêtre a échoué"
    demarrer_jeu "$jeu/$programme.exe" "$travail"
    sleep 2
    touche alt+F4
    fin_du_jeu
    [ "$code_sortie" -eq 0 ] || echec "$programme.exe : Alt+F4 donne le code $code_sortie"
    echo "  $programme.exe : Alt+F4, sortie 0"
  done
  # The trial of a level plays in the game's window and frame loop: Alt+F4 ends it as it ends the games.
  demarrer_jeu "$jeu/virelune-essai.exe" "$travail" "$LIEN_EXEMPLE"
  sleep 2
  touche alt+F4
  fin_du_jeu
  [ "$code_sortie" -eq 0 ] || echec "virelune-essai.exe : Alt+F4 donne le code $code_sortie"
  echo "  virelune-essai.exe : Alt+F4, sortie 0"
}

essai_rien_ecrit() {
  local jeu ailleurs avant apres disque_avant disque_apres
  jeu=$(depaqueter)
  ailleurs=$(mktemp -d "$travail/ailleurs-XXXXXX")
  avant=$(inventaire "$jeu")
  disque_avant=$(cd "$WINEPREFIX/drive_c" && find . | sort)
  demarrer_jeu "$jeu/virelune.exe" "$ailleurs"
  # A whole round: the menu closed, the fly-over ended, the ball rolled, the menu opened again.
  sleep 3
  touche Return
  sleep 1
  touche Return Up Up
  sleep 1
  touche Return
  sleep 1
  touche alt+F4
  fin_du_jeu
  [ "$code_sortie" -eq 0 ] || echec "code de sortie $code_sortie"
  apres=$(inventaire "$jeu")
  [ "$avant" = "$apres" ] || echec "le dossier du jeu a changé : $(diff <(echo "$avant") <(echo "$apres") || true)"
  [ -z "$(ls -A "$ailleurs")" ] || echec "fichiers écrits dans le dossier de départ : $(ls -A "$ailleurs")"
  disque_apres=$(cd "$WINEPREFIX/drive_c" && find . | sort)
  [ "$disque_avant" = "$disque_apres" ] ||
    echec "fichiers écrits sur le disque C: : $(diff <(echo "$disque_avant") <(echo "$disque_apres") || true)"
  echo "  $(echo "$avant" | wc -l) fichiers du jeu inchangés, rien d'écrit ailleurs"
}

# One level: the Linux solver's plan replayed by both replay tools, each saving its last frame.
rejouer_niveau() {  # LEVEL GAME_FOLDER FOLDER
  local n=$1 jeu=$2 dossier=$3
  (cd "$racine" && "$bureau/virelune-solve" --level "$n" "data/niveaux/niveau$n.lvl" >"$dossier/plan$n.txt" 2>/dev/null)
  (cd "$racine" && "$bureau/virelune-replay" --level "$n" --screenshot "$dossier/linux$n.bmp" \
    "data/niveaux/niveau$n.lvl" "$dossier/plan$n.txt" >"$dossier/linux$n.json" 2>/dev/null)
  (cd "$dossier" && wine "$jeu/virelune-replay.exe" --level "$n" --screenshot "windows$n.bmp" \
    "data/niveaux/niveau$n.lvl" "plan$n.txt" >"windows$n.json" 2>"windows$n.erreurs.txt")
}

# docs/exemple.lvl as a share link's fragment, as the web tests play it.
LIEN_EXEMPLE='niveau=1AAeEr_UBBL-4AgC_uAIAZGRlHgFoZGcFAWZkZQUBZ2RmAAABewdO'

essai_lien() {
  local jeu lien attendu vu restes
  jeu=$(depaqueter)
  for lien in "$LIEN_EXEMPLE" "https://exemple.org/virelune/index.html#$LIEN_EXEMPLE"; do
    attendu=$(cd "$racine" && "$bureau/virelune-solve" --stats --level 2 "$lien" 2>/dev/null) ||
      echec "virelune-solve sous Linux refuse $lien"
    grep -q '^# résolu en' <<<"$attendu" || echec "le lien n'est pas résolu sous Linux : $attendu"
    vu=$(cd "$jeu" && wine virelune-solve.exe --stats --level 2 "$lien" 2>"$travail/erreurs.txt" | tr -d '\r') ||
      echec "virelune-solve.exe refuse $lien : $(cat "$travail/erreurs.txt")"
    [ "$vu" = "$attendu" ] || echec "virelune-solve.exe sur $lien : $vu
au lieu de : $attendu"
  done
  restes=$(find "$WINEPREFIX/drive_c" -name 'virelune-lien-*')
  [ -z "$restes" ] || echec "le niveau du lien reste sur le disque : $restes"
  echo "  $(head -n 1 <<<"$attendu"), le même plan que sous Linux, adresse entière ou fragment seul"
}

# The six shipped levels at once, each through FUNCTION LEVEL GAME_FOLDER FOLDER; fails naming the first
# level whose replay failed, with what the Windows program said of it (FOLDER/windowsLEVEL.erreurs.txt).
niveaux_ensemble() {  # FUNCTION GAME_FOLDER FOLDER
  local fonction=$1 jeu=$2 dossier=$3 n pids=()
  for n in 1 2 3 4 5 6; do
    "$fonction" "$n" "$jeu" "$dossier" &
    pids+=($!)
  done
  for n in 1 2 3 4 5 6; do
    wait "${pids[n - 1]}" || echec "niveau $n : un rejeu a échoué ($(cat "$dossier/windows$n.erreurs.txt" 2>/dev/null))"
  done
}

# Share of the pixels that differ by more than 10% on some channel, as the web tests count them.
part_differente() {  # PICTURE1 PICTURE2
  local differents taille
  differents=$(compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true)
  taille=$(identify -format '%w*%h' "$1")
  awk -v d="${differents%% *}" -v t="$((taille))" 'BEGIN { printf "%.4f", d / t }'
}

essai_rejeux() {
  local jeu dossier n json_linux json_windows part
  jeu=$(depaqueter)
  dossier=$(mktemp -d "$travail/rejeux-XXXXXX")
  niveaux_ensemble rejouer_niveau "$jeu" "$dossier"
  for n in 1 2 3 4 5 6; do
    json_linux=$(cat "$dossier/linux$n.json")
    json_windows=$(tr -d '\r' <"$dossier/windows$n.json")
    case "$json_linux" in *'"gagne": true'*) ;; *) echec "niveau $n : le plan ne gagne pas sous Linux : $json_linux" ;; esac
    [ "$json_linux" = "$json_windows" ] || echec "niveau $n : état final $json_windows au lieu de $json_linux"
    # The web tests' tightest limit: 2% of the pixels.
    part=$(part_differente "$dossier/linux$n.bmp" "$dossier/windows$n.bmp")
    awk -v p="$part" 'BEGIN { exit !(p <= 0.02) }' || echec "niveau $n : $(awk -v p="$part" 'BEGIN { print 100 * p }') % de pixels différents"
    echo "  niveau $n : même état final, $(awk -v p="$part" 'BEGIN { printf "%.2f", 100 * p }') % de pixels différents"
  done
}

essai_sans_donnees() {
  local jeu ailleurs boite attendu
  jeu=$(depaqueter)
  rm -rf "$jeu/data"
  ailleurs=$(mktemp -d "$travail/ailleurs-XXXXXX")
  sortie=$(mktemp "$travail/sortie-XXXXXX")
  (cd "$ailleurs" && exec wine "$jeu/virelune.exe" >"$sortie" 2>&1) &
  pid=$!
  boite=$(timeout 60 xdotool search --sync --all --pid "$pid" --name "^Virelune$" | head -n 1) || true
  [ -n "$boite" ] || echec "pas de boîte de message"
  # The text the box shows is the one written on the standard output: the folder beside the .exe.
  attendu="Dossier des données introuvable : $(winepath -w "$jeu" 2>/dev/null)\\data (remettez les dossiers data et sons à côté de virelune.exe"
  grep -qF "$attendu" "$sortie" || echec "message « $(grep introuvable "$sortie" || true) », attendu « $attendu... »"
  kill -0 "$pid" 2>/dev/null || echec "le jeu s'est arrêté avec la boîte ouverte"
  xdotool windowfocus "$boite" 2>/dev/null || true
  xdotool key --window "$boite" Return
  fenetre=$(fenetre_de "$pid" 60)
  [ -n "$fenetre" ] || echec "pas de fenêtre de jeu après la boîte"
  sleep 2
  touche alt+F4
  fin_du_jeu
  [ "$code_sortie" -eq 0 ] || echec "code de sortie $code_sortie sans données"
  echo "  boîte « Virelune », message sur le dossier du .exe, sortie 0"
}

# Where the tests of paths put the game: spaces, an apostrophe, accented Latin letters and Cyrillic.
DOSSIER_UNICODE="Jeux d'été/Вирелуна"
# Wine reads the Unix file names as UTF-8 under a UTF-8 locale, whatever the caller's.
export LC_ALL=C.UTF-8

# Number of distinct colours of a capture (a region WxH+X+Y of it when given): a textured frame has
# thousands, a flat or black one a handful.
couleurs() { convert "$1" ${2:+-crop "$2" +repage} -format '%k' info:; }

# The game's window, textured: its capture has more than 500 colours (as tests/plein_ecran.sh counts them).
fenetre_texturee() {  # NAME
  local n
  capture "$1" || echec "$1 : capture impossible"
  n=$(couleurs "$captures/$1.png")
  [ "$n" -gt 500 ] || echec "$1 : $n couleurs seulement, la fenêtre n'est pas texturée"
}

# All five programs run from the game's folder GAME: the tools read a level named by its full Windows path
# and a script, and write a picture, all named with the folder's letters; the games and the trial open their
# textured window and quit with code 0.
programmes_depuis() {  # GAME (Unix path)
  local jeu=$1 windows_jeu programme
  windows_jeu=$(winepath -w "$jeu")
  (cd "$jeu" && wine virelune-solve.exe --level 1 "$windows_jeu\\data\\niveaux\\niveau1.lvl" >"plan d'été.txt" \
    2>"$travail/erreurs.txt") || echec "virelune-solve.exe dans $windows_jeu : $(cat "$travail/erreurs.txt")"
  (cd "$jeu" && wine virelune-replay.exe --level 1 --screenshot "image d'été.bmp" 'data\niveaux\niveau1.lvl' \
    "plan d'été.txt" >"$travail/etat.json" 2>"$travail/erreurs.txt") ||
    echec "virelune-replay.exe dans $windows_jeu : $(cat "$travail/erreurs.txt")"
  grep -q '"gagne": true' "$travail/etat.json" || echec "le rejeu ne gagne pas : $(cat "$travail/etat.json")"
  identify "$jeu/image d'été.bmp" >/dev/null 2>&1 || echec "pas d'image écrite dans $windows_jeu"
  rm "$jeu/plan d'été.txt" "$jeu/image d'été.bmp"
  demarrer_jeu "$jeu/virelune-essai.exe" "$jeu" --level 2 "$windows_jeu\\data\\niveaux\\niveau2.lvl"
  sleep 3
  fenetre_texturee essai
  touche Return
  sleep 1
  touche x
  fin_du_jeu
  [ "$code_sortie" -eq 0 ] || echec "virelune-essai.exe : code $code_sortie ($(cat "$sortie"))"
  for programme in virelune virelune320; do
    demarrer_jeu "$jeu/$programme.exe" "$travail"
    sleep 3
    fenetre_texturee "$programme"
    touche alt+F4
    fin_du_jeu
    [ "$code_sortie" -eq 0 ] || echec "$programme.exe : code $code_sortie ($(cat "$sortie"))"
    ! grep -q "introuvable" "$sortie" || echec "$programme.exe : $(cat "$sortie")"
  done
  echo "  5 programmes lancés depuis $windows_jeu"
}

essai_chemins() {
  local dossier="$travail/zip-unicode/$DOSSIER_UNICODE"
  mkdir -p "$dossier"
  unzip -q "$windows/virelune-windows.zip" -d "$dossier"
  programmes_depuis "$dossier/Virelune"
}

# What a console shows of a program's output, whatever its exit code: Wine's console draws on the terminal
# that script gives it, with cursor moves between the characters.
dans_la_console() {  # COMMAND...
  { script -qec "$(printf '%q ' "$@")" /dev/null </dev/null || true; } | perl -pe 's/\e\[(\d+)C/" " x $1/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g'
}

essai_console() {
  local jeu vu
  jeu=$(depaqueter)
  "$racine/tests/ligne_de_commande.sh" "$jeu" "$jeu" .exe || echec "ligne de commande des outils"
  for outil in "virelune-solve.exe --help" "virelune-solve.exe --inconnue"; do
    # shellcheck disable=SC2086
    vu=$(cd "$jeu" && dans_la_console wine $outil)
    for attendu in "après le script" "états atteints" "compte à rebours"; do
      grep -qF "$attendu" <<<"$vu" || echec "$outil dans une console : « $attendu » manque, vu : $vu"
    done
  done
  echo "  aide, refus et accents justes dans la console"
}

# A text file a player opens: UTF-8 with a byte-order mark, every line ended by CRLF.
texte_pour_le_bloc_notes() {  # FILE
  [ "$(head -c 3 "$1" | od -An -tx1 | tr -d ' ')" = efbbbf ] || echec "$1 sans marque d'ordre des octets"
  [ "$(grep -c $'\r$' "$1")" -eq "$(wc -l <"$1")" ] || echec "$1 a des fins de ligne sans CR"
  iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1 || echec "$1 n'est pas en UTF-8"
}

essai_textes() {
  local jeu textes=0 fichier dsc archive somme
  jeu=$(depaqueter)
  for fichier in "$jeu"/*.txt "$jeu"/licences/*.txt; do
    texte_pour_le_bloc_notes "$fichier"
    textes=$((textes + 1))
  done
  grep -q "Copyright (c) 2027 the Virelune developers" "$jeu/licences/Virelune.txt" || echec "Virelune.txt sans titulaire"
  grep -q "MIT License" "$jeu/licences/Virelune.txt" || echec "Virelune.txt n'est pas la licence MIT"
  grep -q "Attribution 4.0 International Public License" "$jeu/licences/Virelune-ressources.txt" ||
    echec "Virelune-ressources.txt n'est pas CC BY 4.0"
  grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$jeu/licences/SDL.txt" || echec "SDL.txt n'est pas la LGPL"
  for fichier in SDL_mixer ogg vorbis stb_image; do [ -s "$jeu/licences/$fichier.txt" ] || echec "licence $fichier absente"; done
  # SDL's exact source: every archive its .dsc names, with the checksum it gives.
  dsc=$(ls "$jeu"/licences/source-SDL/libsdl1.2_*.dsc)
  while read -r somme _ archive; do
    [ "$(sha256sum <"$jeu/licences/source-SDL/$archive" | cut -d' ' -f1)" = "$somme" ] ||
      echec "source de SDL : $archive absente ou différente"
  done < <(tr -d '\r' <"$dsc" | sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}')
  echo "  $textes fichiers texte pour le Bloc-notes ; licences et source exacte de SDL présentes"
}

# The geometry "WIDTHxHEIGHT+X+Y" of a window.
geometrie() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {l=$2} /Height:/ {h=$2} END {print l "x" h "+" x "+" y}'; }

# Waits up to 10 s for the game's window to reach the geometry.
attendre_geometrie() {  # WIDTHxHEIGHT+X+Y
  for _ in $(seq 1 100); do
    [ "$(geometrie "$fenetre")" = "$1" ] && return 0
    sleep 0.1
  done
  echec "la fenêtre est en $(geometrie "$fenetre") au lieu de $1"
}

essai_plein_ecran() {
  local jeu ecran largeur hauteur barre image n
  jeu=$(depaqueter)
  ecran=$(xwininfo -root | awk '/Width:/ {l=$2} /Height:/ {h=$2} END {print l "x" h}')
  largeur=${ecran%x*} hauteur=${ecran#*x}
  demarrer_jeu "$jeu/virelune.exe" "$travail"
  sleep 3
  fenetre_texturee fenetre
  touche F11
  attendre_geometrie "$ecran+0+0"
  sleep 2
  capture plein root || echec "plein écran : capture impossible"
  image="$captures/plein.png"
  # The 4:3 picture across the screen's width, black bars above and below (or at the sides on a wider one).
  if [ $((largeur * 3)) -gt $((hauteur * 4)) ]; then
    barre="$(((largeur - hauteur * 4 / 3) / 2))x${hauteur}+0+0"
  else
    barre="${largeur}x$(((hauteur - largeur * 3 / 4) / 2))+0+0"
  fi
  [ "$(convert "$image" -crop "$barre" +repage -format '%[fx:maxima]' info:)" = 0 ] || echec "la barre $barre n'est pas noire"
  n=$(couleurs "$image" "$((largeur / 2))x$((hauteur / 2))+$((largeur / 4))+$((hauteur / 4))")
  [ "$n" -gt 500 ] || echec "plein écran : $n couleurs seulement au milieu, l'image n'est pas texturée"
  touche F11
  attendre_geometrie "800x600+$(geometrie "$fenetre" | cut -d+ -f2-)"
  sleep 2
  fenetre_texturee retour
  touche alt+F4
  fin_du_jeu
  [ "$code_sortie" -eq 0 ] || echec "code de sortie $code_sortie"
  echo "  F11 : $ecran, barres noires, image texturée ; F11 : 800x600 texturée"
}

essai_installateur() {
  local defaut cle menu ailleurs unicode windows_unicode taille avant code
  defaut="$WINEPREFIX/drive_c/Program Files/Virelune"
  unicode="$WINEPREFIX/drive_c/$DOSSIER_UNICODE/Virelune"
  windows_unicode="C:\\${DOSSIER_UNICODE//\//\\}\\Virelune"
  menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Virelune"
  cle='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Virelune'
  wine "$windows/virelune-installation.exe" /S || echec "l'installation silencieuse a échoué"
  diff <(inventaire "$windows/paquet/Virelune") <(inventaire "$defaut" | grep -v ' ./desinstaller.exe$') ||
    echec "les fichiers installés diffèrent du zip"
  [ -f "$defaut/desinstaller.exe" ] || echec "pas de désinstalleur"
  [ -f "$menu/Virelune.lnk" ] && [ -f "$menu/Virelune 320 x 240.lnk" ] || echec "raccourcis absents : $(ls "$menu" 2>&1)"
  grep -q 'desinstaller.exe' <<<"$(valeur_inscrite UninstallString)" ||
    echec "désinstalleur non inscrit dans « Applications et fonctionnalités »"
  # The size "Apps and features" shows, in kilobytes: the installed folder's, within a tenth.
  taille=$((16#$(valeur_inscrite EstimatedSize)))
  awk -v t="$taille" -v d="$(du -sk "$defaut" | cut -f1)" 'BEGIN { exit !(t > 0.9 * d && t < 1.1 * d) }' ||
    echec "EstimatedSize $taille Kio pour $(du -sk "$defaut" | cut -f1) Kio installés"
  ailleurs=$(mktemp -d "$travail/ailleurs-XXXXXX")
  "$racine/tests/jeu_reel.sh" "$(lanceur 'C:\Program Files\Virelune\virelune.exe')" "$ailleurs" "$defaut" ||
    echec "le jeu installé a échoué"

  # A running game keeps its files: the silent installer stops (the retry's Cancel) and changes nothing.
  avant=$(inventaire "$defaut")
  demarrer_jeu "$defaut/virelune.exe" "$ailleurs"
  code=0
  wine "$windows/virelune-installation.exe" /S || code=$?
  [ "$code" -eq 2 ] || echec "installation pendant le jeu : code $code au lieu de 2"
  kill -0 "$pid" 2>/dev/null || echec "le jeu s'est arrêté pendant l'installation"
  touche alt+F4
  fin_du_jeu
  [ "$avant" = "$(inventaire "$defaut")" ] ||
    echec "l'installation pendant le jeu a changé des fichiers : $(diff <(echo "$avant") <(inventaire "$defaut") || true)"

  # Installed again: the same copy, upgraded where it lies (the real-window test changed its first level).
  wine "$windows/virelune-installation.exe" /S || echec "la réinstallation a échoué"
  [ "$(valeur_inscrite InstallLocation)" = 'C:\Program Files\Virelune' ] || echec "réinstallé dans $(valeur_inscrite InstallLocation)"
  diff <(inventaire "$windows/paquet/Virelune") <(inventaire "$defaut" | grep -v ' ./desinstaller.exe$') ||
    echec "les fichiers réinstallés diffèrent du zip"

  # Into another folder, whose parents the installer makes: the first copy goes.
  wine cmd /c "$(winepath -w "$windows/virelune-installation.exe") /S /D=$windows_unicode" ||
    echec "l'installation dans $windows_unicode a échoué"
  [ ! -e "$defaut" ] || echec "la première copie reste : $(cd "$defaut" && find . | head)"
  diff <(inventaire "$windows/paquet/Virelune") <(inventaire "$unicode" | grep -v ' ./desinstaller.exe$') ||
    echec "les fichiers installés dans $windows_unicode diffèrent du zip"
  [ "$(valeur_inscrite InstallLocation)" = "$windows_unicode" ] || echec "inscrit : $(valeur_inscrite InstallLocation)"
  for raccourci in "Virelune.lnk" "Virelune 320 x 240.lnk"; do
    # The shortcut names each folder of its target in UTF-16 (and the whole path in the code page).
    contient_utf16 "$menu/$raccourci" "${DOSSIER_UNICODE#*/}" || echec "$raccourci ne mène pas à $windows_unicode"
  done
  programmes_depuis "$unicode"

  # The uninstaller runs a copy of itself from the temporary folder and returns at once: wait for that copy.
  wine "$unicode/desinstaller.exe" /S || echec "la désinstallation silencieuse a échoué"
  for _ in $(seq 1 100); do [ -e "$unicode" ] || [ -e "$menu" ] || break; sleep 0.2; done
  [ ! -e "$unicode" ] || echec "restent après désinstallation : $(cd "$unicode" && find . | head)"
  [ ! -e "$WINEPREFIX/drive_c/${DOSSIER_UNICODE%%/*}" ] || echec "le dossier créé ${DOSSIER_UNICODE%%/*} reste"
  [ ! -e "$menu" ] || echec "le menu Démarrer garde : $(ls "$menu")"
  ! wine reg query "$cle" >/dev/null 2>&1 || echec "l'inscription du désinstalleur reste"
  echo "  installé ($taille Kio inscrits), refusé pendant le jeu, réinstallé sur place, déplacé dans"
  echo "  $windows_unicode sans reste, joué là, désinstallé sans reste"
}

# Whether a binary file holds the text in UTF-16 (as shortcuts keep their target's path).
contient_utf16() {  # FILE TEXT
  python3 -c 'import sys; sys.exit(sys.argv[2].encode("utf-16-le") not in open(sys.argv[1], "rb").read())' "$1" "$2"
}

# The installer's pages as a player goes through them, with the game running: the installer asks to quit it,
# installs once it is quit and Retry pressed, and its last page starts the game.
essai_installation_guidee() {
  local defaut installeur fenetres jeu_lance temoin
  defaut="$WINEPREFIX/drive_c/Program Files/Virelune"
  wine "$windows/virelune-installation.exe" /S || echec "l'installation silencieuse a échoué"
  demarrer_jeu "$defaut/virelune.exe" "$travail"
  sleep 2
  wine "$windows/virelune-installation.exe" &
  installeur=$!
  fenetres() { xdotool search --all --onlyvisible --pid "$installeur" 2>/dev/null || true; }
  # Polled: a search waiting with --sync fails outright when a window it looks at goes away meanwhile.
  for _ in $(seq 1 300); do [ -n "$(fenetres)" ] && break; sleep 0.2; done
  page=$(fenetres | head -n 1)
  [ -n "$page" ] || echec "la page du dossier ne s'est pas ouverte"
  sleep 2
  xdotool windowfocus "$page" 2>/dev/null || true
  xdotool key --window "$page" Return
  # The message over the installing page: a second window of the installer.
  for _ in $(seq 1 150); do [ "$(fenetres | wc -l)" -ge 2 ] && break; sleep 0.2; done
  [ "$(fenetres | wc -l)" -ge 2 ] || echec "pas de message sur le jeu en cours"
  [ -f "$defaut/virelune.exe" ] || echec "le jeu a été touché avant la réponse"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  temoin="$travail/avant-reessai"
  touch "$temoin"
  sleep 1
  boite=$(fenetres | tail -n 1)
  xdotool windowfocus "$boite" 2>/dev/null || true
  xdotool key --window "$boite" Return
  for _ in $(seq 1 150); do [ "$defaut/desinstaller.exe" -nt "$temoin" ] && break; sleep 0.2; done
  [ "$defaut/desinstaller.exe" -nt "$temoin" ] || echec "Réessayer n'a pas installé le jeu"
  # The finish page, its box "Lancer Virelune" ticked: its button starts the game.
  sleep 3
  page=$(fenetres | head -n 1)
  xdotool windowfocus "$page" 2>/dev/null || true
  xdotool key --window "$page" Return
  for _ in $(seq 1 300); do
    jeu_lance=$(xdotool search --all --onlyvisible --name "$titre_jeu" 2>/dev/null | head -n 1) || true
    [ -n "$jeu_lance" ] && break
    sleep 0.2
  done
  [ -n "$jeu_lance" ] || echec "la dernière page n'a pas lancé le jeu"
  code=0
  wait "$installeur" || code=$?
  [ "$code" -eq 0 ] || echec "l'installation guidée finit avec le code $code"
  fenetre=$jeu_lance
  touche alt+F4
  for _ in $(seq 1 100); do xdotool search --name "$titre_jeu" >/dev/null 2>&1 || break; sleep 0.1; done
  wine "$defaut/desinstaller.exe" /S || true
  echo "  message sur le jeu en cours, Réessayer installe, la dernière page lance le jeu"
}

# A value of the game's entry in "Apps and features", read from regedit's export (UTF-16, every letter kept;
# reg query shows the console's code page): a string as it is, a number in hexadecimal.
valeur_inscrite() {  # NAME
  local export="$travail/inscription.reg"
  rm -f "$export"
  wine regedit /E "$(winepath -w "$export")" 'HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Virelune' 2>/dev/null || true
  [ -f "$export" ] || return 0
  iconv -f UTF-16LE -t UTF-8 "$export" | tr -d '\r' | sed -nE "s/^\"$1\"=(dword:)?//p" | sed -E 's/^"(.*)"$/\1/; s/\\\\/\\/g'
}

# ms SDL's disk driver waits between two blocks of 93 ms (150 by default on SDL 1.2): a little more than a
# block, as in the Linux sound tests, so the replay's frames of a block are played before the next is due.
DELAI_DISQUE_MS=100

# One level's solved plan replayed at the mixer's pace by the Linux and the Windows virelune-replay, each
# output recorded by SDL's disk driver beside the list of effects the replay played (--sounds).
ecouter_niveau() {  # LEVEL GAME_FOLDER FOLDER
  local n=$1 jeu=$2 dossier=$3
  (cd "$racine" && "$bureau/virelune-solve" --level "$n" "data/niveaux/niveau$n.lvl" >"$dossier/plan$n.txt" 2>/dev/null)
  (cd "$racine" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dossier/linux$n.raw" SDL_DISKAUDIODELAY=$DELAI_DISQUE_MS \
    "$bureau/virelune-replay" --level "$n" --sounds "$dossier/linux$n.sons" "data/niveaux/niveau$n.lvl" \
    "$dossier/plan$n.txt" >/dev/null 2>&1)
  (cd "$dossier" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$(winepath -w "$dossier/windows$n.raw" 2>/dev/null)" \
    SDL_DISKAUDIODELAY=$DELAI_DISQUE_MS wine "$jeu/virelune-replay.exe" --level "$n" --sounds "windows$n.sons" \
    "data/niveaux/niveau$n.lvl" "plan$n.txt" >"windows$n.json" 2>"windows$n.erreurs.txt")
}

# The effects of a --sounds list as "<ms> <code>" lines: what was played when, wherever the output began.
effets_joues() { grep '^son ' "$1" | cut -d' ' -f2,3 | tr -d '\r'; }

essai_sons() {
  local jeu dossier n verdict
  jeu=$(depaqueter)
  dossier=$(mktemp -d "$travail/sons-XXXXXX")
  niveaux_ensemble ecouter_niveau "$jeu" "$dossier"
  for n in 1 2 3 4 5 6; do
    verdict=$(node "$racine/tests/support/sons.js" --racine "$jeu" "$dossier/windows$n.sons" "$dossier/windows$n.raw") ||
      echec "niveau $n : la sortie audio de Windows diffère des effets joués :"$'\n'"$verdict"
    [ -n "$(effets_joues "$dossier/windows$n.sons")" ] || echec "niveau $n : aucun effet joué sous Windows"
    [ "$(effets_joues "$dossier/windows$n.sons")" = "$(effets_joues "$dossier/linux$n.sons")" ] ||
      echec "niveau $n : effets joués sous Windows"$'\n'"$(effets_joues "$dossier/windows$n.sons")"$'\n'"au lieu de"$'\n'"$(effets_joues "$dossier/linux$n.sons")"
    echo "  niveau $n : les $(effets_joues "$dossier/windows$n.sons" | wc -l) effets de Linux aux mêmes moments, entendus ;$(tail -n 1 <<<"$verdict" | sed 's/^ *//; s/^/ /')"
  done
}

# One game of the engine tests' table replayed by virelune-replay.exe at the mixer's pace, its output recorded.
ecouter_partie() {  # NAME NUMBER STEP GAME_FOLDER FOLDER
  local nom=$1 numero=$2 pas=$3 jeu=$4 dossier=$5
  (cd "$dossier" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$(winepath -w "$dossier/$nom.raw" 2>/dev/null)" \
    SDL_DISKAUDIODELAY=$DELAI_DISQUE_MS wine "$jeu/virelune-replay.exe" --level "$numero" --step "$pas" \
    --sounds "$nom.sons" "$nom.lvl" "$nom.txt" >/dev/null 2>"$nom.erreurs.txt")
}

# The games of the engine tests' table, twelve at a time.
essai_sons_parties() {
  local jeu dossier nom numero pas sons verdict attendus parties=0
  jeu=$(depaqueter)
  dossier=$(mktemp -d "$travail/parties-XXXXXX")
  "$bureau/tests/virelune-tableau-parties" --fichiers "$dossier"
  while read -r nom numero pas sons; do
    while [ "$(jobs -rp | wc -l)" -ge 12 ]; do wait -n || true; done
    ecouter_partie "$nom" "$numero" "$pas" "$jeu" "$dossier" &
  done <"$dossier/parties.txt"
  wait
  while read -r nom numero pas sons; do
    attendus=()
    [ "$sons" = - ] || attendus=(--attendus "$sons")
    verdict=$(node "$racine/tests/support/sons.js" --racine "$jeu" "${attendus[@]}" "$dossier/$nom.sons" "$dossier/$nom.raw" 2>&1) ||
      echec "$nom : la sortie audio diffère des effets joués ($(cat "$dossier/$nom.erreurs.txt" 2>/dev/null)) :"$'\n'"$verdict"
    parties=$((parties + 1))
  done <"$dossier/parties.txt"
  echo "  les $parties parties du tableau entendues comme jouées, silence compris"
}

# One moment of tests/images/moments.js drawn by the Linux and the Windows virelune-replay, each saving its
# frame into FOLDER as linux_NAME.bmp and windows_NAME.bmp.
dessiner_moment() {  # NAME NUMBER STEP LEVEL GAME_FOLDER FOLDER
  local nom=$1 numero=$2 pas=$3 niveau=$4 jeu=$5 dossier=$6 niveau_linux=$4
  [ -f "$dossier/$niveau" ] && niveau_linux="$dossier/$niveau"
  (cd "$racine" && "$bureau/virelune-replay" --level "$numero" --step "$pas" --screenshot "$dossier/linux_$nom.bmp" \
    "$niveau_linux" "$dossier/$nom.txt" >/dev/null 2>"$dossier/linux_$nom.erreurs.txt")
  (cd "$dossier" && wine "$jeu/virelune-replay.exe" --level "$numero" --step "$pas" --screenshot "windows_$nom.bmp" \
    "$niveau" "$nom.txt" >/dev/null 2>"windows_$nom.erreurs.txt")
}

essai_images() {
  local jeu dossier nom numero pas niveau pids=() noms=() i
  jeu=$(depaqueter)
  dossier=$(mktemp -d "$travail/images-XXXXXX")
  node "$racine/tests/images/images.js" ecrire "$dossier"
  while read -r nom numero pas niveau; do
    dessiner_moment "$nom" "$numero" "$pas" "$niveau" "$jeu" "$dossier" &
    pids+=($!)
    noms+=("$nom")
  done <"$dossier/moments.txt"
  for i in "${!pids[@]}"; do
    wait "${pids[i]}" || echec "${noms[i]} : un rejeu a échoué ($(cat "$dossier/"*"_${noms[i]}.erreurs.txt" 2>/dev/null))"
  done
  node "$racine/tests/images/images.js" comparer "$dossier" linux windows
}

# One Wine server for the whole run, started first: each program then starts without waiting for a new one.
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >"$travail/wineboot.txt" 2>&1 || { cat "$travail/wineboot.txt"; echo "préfixe Wine impossible"; exit 1; }

echecs=0
for essai in programmes chemins console textes plein_ecran jeu_reel fermeture rien_ecrit lien rejeux sans_donnees \
  installateur installation_guidee sons sons_parties images; do
  if [ ${#choisis[@]} -gt 0 ] && [[ ! " ${choisis[*]} " == *" $essai "* ]]; then continue; fi
  debut=$(date +%s)
  pid=
  set +e
  # A step that fails without a word of its own still names itself, with its line.
  (
    set -eE
    trap 'echo "ligne $LINENO : « $BASH_COMMAND » a échoué (code $?)" >&2' ERR
    "essai_$essai"
  ) >"$travail/$essai.txt" 2>&1
  code=$?
  set -e
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  if [ "$code" -eq 0 ]; then
    echo "ok     $essai ($(($(date +%s) - debut)) s)"
    grep '^  ' "$travail/$essai.txt" || true
  else
    echo "ÉCHEC  $essai : $(cat "$travail/$essai.txt")"
    echecs=$((echecs + 1))
  fi
done
[ "$echecs" -eq 0 ] || { echo "$echecs essai(s) Windows en échec"; exit 1; }
