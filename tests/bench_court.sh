#!/usr/bin/env bash
# The benchmark's short run: every figure produced and exit code 0 on the real data; a missing level, a
# helper program that is missing, fails or leaves out a figure each make it fail, saying what is missing.
# Usage: bench_court.sh BUILD_DIRECTORY SOURCE_ROOT CASE   (needs an X display; the test command provides one)
# Cases: complet  jeu_absent  jeu_en_echec  jeu_muet  memoire_partielle  niveau_absent
set -euo pipefail
construction=$1
source=$2
cas=$3
dossier=$(mktemp -d /tmp/virelune-bench-XXXXXX)
trap '[ -n "${GARDER_DOSSIER:-}" ] || rm -rf "$dossier"' EXIT

# The benchmark finds its helpers beside itself: a copy of the three programs, one of them replaced or removed.
mkdir "$dossier/bin" "$dossier/jeu"
cp "$construction/virelune-bench" "$construction/virelune-bench-jeu" "$construction/virelune-bench-plancher" "$dossier/bin/"
cp -r "$source/data" "$source/sons" "$dossier/jeu/"
remplacer_jeu() {  # SCRIPT BODY: the stand-in for virelune-bench-jeu, the real one kept as virelune-bench-jeu.vrai
  mv "$dossier/bin/virelune-bench-jeu" "$dossier/bin/virelune-bench-jeu.vrai"
  printf '#!/bin/sh\n%s\n' "$1" >"$dossier/bin/virelune-bench-jeu"
  chmod +x "$dossier/bin/virelune-bench-jeu"
}

attendu=""  # for a failing case, what the error output must name
case "$cas" in
  complet) ;;
  jeu_absent) rm "$dossier/bin/virelune-bench-jeu"; attendu="virelune-bench-jeu ne se lance pas" ;;
  jeu_en_echec) remplacer_jeu 'exit 3'; attendu="sort avec le code 3" ;;
  jeu_muet) remplacer_jeu 'exit 0'; attendu="pas de figure premiere_image_ms" ;;
  memoire_partielle)
    # Neither memory reading after the reloads: the growth between them must not come out as 0.
    remplacer_jeu '[ "$1" = memoire ] && { echo "rss_mb 100"; echo "tas_mb 20"; exit 0; }; exec "$0.vrai" "$@"'
    attendu="pas de figure rss_recharges_mb"
    ;;
  niveau_absent) rm "$dossier/jeu/data/niveaux/niveau4.lvl"; attendu="le niveau 4 ne se charge pas" ;;
  *) echo "cas inconnu : $cas"; exit 2 ;;
esac

code=0
(cd "$dossier/jeu" && SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$dossier/bin/virelune-bench" --court \
  >"$dossier/sortie.txt" 2>"$dossier/erreurs.txt") || code=$?

if [ -n "$attendu" ]; then
  [ "$code" -ne 0 ] || { echo "$cas : code de sortie 0 malgré l'échec"; cat "$dossier/sortie.txt"; exit 1; }
  grep -qF "$attendu" "$dossier/erreurs.txt" || {
    echo "$cas : « $attendu » attendu sur la sortie d'erreur"; cat "$dossier/erreurs.txt"; exit 1; }
  grep -q '^{' "$dossier/sortie.txt" && { echo "$cas : figures imprimées malgré l'échec"; exit 1; }
  echo "$cas : code $code, « $attendu »"
  exit 0
fi

[ "$code" -eq 0 ] || { echo "$cas : code de sortie $code"; cat "$dossier/erreurs.txt"; exit 1; }
json=$(tail -n 1 "$dossier/sortie.txt")
for figure in fps_floor fps_game_min game_to_floor reload_ms first_frame_ms first_frame_floor_ms rss_mb \
  rss_floor_mb rss_growth_mb_6_reloads; do
  [[ "$json" =~ \"$figure\":\ -?[0-9]+\.[0-9]+[,}] ]] || { echo "$cas : pas de figure $figure dans $json"; exit 1; }
done
echo "$cas : toutes les figures : $json"
