#!/usr/bin/env bash
# The Windows version's tests: the real .exe files of the zip and of the installer run under Wine, in a
# private Wine prefix made for the run, with real key presses, against the Linux programs' results.
#   programmes   the games are GUI programs and the tools console ones, each with the game's icon and its
#                version; every DLL they load is shipped in the zip or is part of Windows
#   jeu_reel     virelune.exe and virelune320.exe unpacked from the zip into an empty folder, started from
#                another folder, play the test level of tests/jeu_reel.sh (menu, key, countdown, x gives 0)
#   fermeture    closing the window, and Alt+F4, end each game with exit code 0
#   rien_ecrit   after a game the game's folder, the folder it was started from and the Wine prefix's
#                drive hold exactly the files they held before
#   rejeux       virelune-replay.exe ends every shipped level's solved plan in the Linux JSON end state, on a
#                frame within the web tests' tolerance of the Linux one
#   sans_donnees without data/ the game says so in a message box, then goes on without crashing
#   installateur the installer installs silently, the installed game plays from another folder, and the
#                silent uninstaller leaves none of its files, shortcuts or registry entries behind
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
titre_jeu="virelune project - alpha release"
travail=$(mktemp -d /tmp/virelune-windows-XXXXXX)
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
demarrer_jeu() {  # EXE FOLDER
  sortie=$(mktemp "$travail/sortie-XXXXXX")
  (cd "$2" && exec wine "$1" >"$sortie" 2>&1) &
  pid=$!
  fenetre=$(timeout 60 xdotool search --sync --all --pid "$pid" --name "$titre_jeu" | head -n 1) || true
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

touche() { xdotool windowfocus "$fenetre" 2>/dev/null || true; xdotool key --delay 80 "$@"; }

# The DLLs every Windows has: the programs may load these without shipping them.
DLL_DU_SYSTEME=" kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll winmm.dll msvcrt.dll opengl32.dll glu32.dll "

essai_programmes() {
  local jeu programme genre attendu ressources dll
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

# Share of the pixels that differ by more than 10% on some channel, as the web tests count them.
part_differente() {  # PICTURE1 PICTURE2
  local differents taille
  differents=$(compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true)
  taille=$(identify -format '%w*%h' "$1")
  awk -v d="${differents%% *}" -v t="$((taille))" 'BEGIN { printf "%.4f", d / t }'
}

essai_rejeux() {
  local jeu dossier n pids=() json_linux json_windows part
  jeu=$(depaqueter)
  dossier=$(mktemp -d "$travail/rejeux-XXXXXX")
  for n in 1 2 3 4 5 6; do
    rejouer_niveau "$n" "$jeu" "$dossier" &
    pids+=($!)
  done
  for n in 1 2 3 4 5 6; do
    wait "${pids[n - 1]}" || echec "niveau $n : un rejeu a échoué ($(cat "$dossier/windows$n.erreurs.txt" 2>/dev/null))"
  done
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
  attendu="Dossier des données introuvable : $(winepath -w "$jeu" 2>/dev/null)\\data "
  grep -qF "$attendu" "$sortie" || echec "message « $(grep introuvable "$sortie" || true) », attendu « $attendu... »"
  kill -0 "$pid" 2>/dev/null || echec "le jeu s'est arrêté avec la boîte ouverte"
  xdotool windowfocus "$boite" 2>/dev/null || true
  xdotool key --window "$boite" Return
  fenetre=$(timeout 60 xdotool search --sync --all --pid "$pid" --name "$titre_jeu" | head -n 1) || true
  [ -n "$fenetre" ] || echec "pas de fenêtre de jeu après la boîte"
  sleep 2
  touche alt+F4
  fin_du_jeu
  [ "$code_sortie" -eq 0 ] || echec "code de sortie $code_sortie sans données"
  echo "  boîte « Virelune », message sur le dossier du .exe, sortie 0"
}

essai_installateur() {
  local installe cle menu ailleurs
  installe="$WINEPREFIX/drive_c/Program Files/Virelune"
  menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Virelune"
  cle='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Virelune'
  wine "$windows/virelune-installation.exe" /S || echec "l'installation silencieuse a échoué"
  diff <(cd "$windows/paquet/Virelune" && find . -type f | sort) \
    <(cd "$installe" && find . -type f ! -name desinstaller.exe | sort) || echec "les fichiers installés diffèrent du zip"
  [ -f "$installe/desinstaller.exe" ] || echec "pas de désinstalleur"
  [ -f "$menu/Virelune.lnk" ] && [ -f "$menu/Virelune 320 x 240.lnk" ] || echec "raccourcis absents : $(ls "$menu" 2>&1)"
  grep -q 'desinstaller.exe' <<<"$(wine reg query "$cle" /v UninstallString 2>/dev/null)" ||
    echec "désinstalleur non inscrit dans « Applications et fonctionnalités »"
  ailleurs=$(mktemp -d "$travail/ailleurs-XXXXXX")
  "$racine/tests/jeu_reel.sh" "$(lanceur 'C:\Program Files\Virelune\virelune.exe')" "$ailleurs" "$installe" ||
    echec "le jeu installé a échoué"
  # The uninstaller runs a copy of itself from the temporary folder and returns at once: wait for that copy.
  wine "$installe/desinstaller.exe" /S || echec "la désinstallation silencieuse a échoué"
  for _ in $(seq 1 100); do [ -e "$installe" ] || [ -e "$menu" ] || break; sleep 0.2; done
  [ ! -e "$installe" ] || echec "restent après désinstallation : $(cd "$installe" && find . | head)"
  [ ! -e "$menu" ] || echec "le menu Démarrer garde : $(ls "$menu")"
  ! wine reg query "$cle" >/dev/null 2>&1 || echec "l'inscription du désinstalleur reste"
  echo "  installé, joué depuis un autre dossier, désinstallé sans reste"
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
  local jeu dossier n pids=() verdict
  jeu=$(depaqueter)
  dossier=$(mktemp -d "$travail/sons-XXXXXX")
  for n in 1 2 3 4 5 6; do
    ecouter_niveau "$n" "$jeu" "$dossier" &
    pids+=($!)
  done
  for n in 1 2 3 4 5 6; do
    wait "${pids[n - 1]}" || echec "niveau $n : un rejeu a échoué ($(cat "$dossier/windows$n.erreurs.txt" 2>/dev/null))"
  done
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
  "$bureau/tests/ecrire_parties" "$dossier"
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
for essai in programmes jeu_reel fermeture rien_ecrit rejeux sans_donnees installateur sons sons_parties images; do
  if [ ${#choisis[@]} -gt 0 ] && [[ ! " ${choisis[*]} " == *" $essai "* ]]; then continue; fi
  debut=$(date +%s)
  pid=
  set +e
  (set -e; "essai_$essai") >"$travail/$essai.txt" 2>&1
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
