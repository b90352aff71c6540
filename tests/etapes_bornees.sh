#!/usr/bin/env bash
# The window tests' key presses and captures against an X server that stops answering: each call that hangs
# ends its test within the bound with a message naming the step, and the calls that answer, even with an
# error, go on as before. The X programs are stand-ins told how to behave, so no display is needed.
# Usage: etapes_bornees.sh
set -euo pipefail
travail=$(mktemp -d /tmp/virelune-bornees-XXXXXX)
trap 'rm -rf "$travail"' EXIT

# Stand-ins for xdotool and import: FAUX_FOCUS, FAUX_TOUCHES and FAUX_IMPORT say what windowfocus, key and
# import do: ok, echec (an error at once), bloque (no answer), or for import echec_puis_ok (one refusal).
mkdir "$travail/bin"
cat >"$travail/bin/xdotool" <<'FIN'
#!/usr/bin/env bash
case "$1" in windowfocus) comportement=$FAUX_FOCUS ;; *) comportement=$FAUX_TOUCHES ;; esac
case "$comportement" in
  ok) exit 0 ;;
  echec) echo "XGetWindowProperty failed" >&2; exit 1 ;;
  bloque) exec sleep 60 ;;
esac
FIN
cat >"$travail/bin/import" <<'FIN'
#!/usr/bin/env bash
cible="${*: -1}"
case "$FAUX_IMPORT" in
  ok) : >"$cible" ;;
  echec_puis_ok) [ -f "$cible.refus" ] && { : >"$cible"; exit 0; }; : >"$cible.refus"; echo "Resource temporarily unavailable" >&2; exit 1 ;;
  bloque) exec sleep 60 ;;
esac
FIN
chmod +x "$travail/bin/xdotool" "$travail/bin/import"

# One case: STEP run with the stand-ins behaving as told; the exit code and the error output are checked
# against the expected ones (an empty EXPECTED_MESSAGE: no message at all).
echecs=0
cas() {  # NAME FOCUS KEYS IMPORT "COMMAND" EXPECTED_CODE EXPECTED_MESSAGE
  local nom=$1 code=0 debut duree erreurs
  debut=$(date +%s)
  (
    export PATH="$travail/bin:$PATH" FAUX_FOCUS=$2 FAUX_TOUCHES=$3 FAUX_IMPORT=$4 BORNE_ETAPE_S=1
    captures=$travail
    # shellcheck source=support/fenetre_jeu.sh
    . "$(dirname "$0")/support/fenetre_jeu.sh"
    fenetre=42
    rm -f "$captures"/*.refus
    eval "$5"
  ) >/dev/null 2>"$travail/erreurs.txt" || code=$?
  duree=$(($(date +%s) - debut))
  erreurs=$(cat "$travail/erreurs.txt")
  if [ "$code" -ne "$6" ]; then
    echo "$nom : code $code au lieu de $6 ($erreurs)"
    echecs=$((echecs + 1))
  elif { [ -z "$7" ] && [ -n "$erreurs" ]; } || [[ "$erreurs" != *"$7"* ]]; then
    echo "$nom : message « $erreurs » au lieu de « $7 »"
    echecs=$((echecs + 1))
  elif [ "$duree" -gt 10 ]; then
    # The bound is 1 s: ten leave room for a loaded machine, and are still far below the stand-ins' 60 s.
    echo "$nom : fini en $duree s"
    echecs=$((echecs + 1))
  else
    echo "ok $nom"
  fi
}

# A step that hangs ends the test, even where the caller goes on after its failure.
cas touches_bloquees ok bloque ok 'touche Return || true; exit 0' 124 "l'appui sur Return : bloqué plus de 1 s"
cas focus_bloque bloque ok ok 'touche Return || true; exit 0' 124 "le passage du clavier à la fenêtre 42 : bloqué"
cas capture_bloquee ok ok bloque 'capture image || true; exit 0' 124 "la capture image : bloqué"
# The focus refused at once is no failure: the keys are pressed all the same, its error dropped.
cas focus_refuse echec ok ok 'touche Return' 0 ""
# Keys refused at once fail the call, as before, without the word of a hang.
cas touches_refusees ok echec ok 'touche Return' 1 "XGetWindowProperty failed"
# A capture refused once is tried again.
cas capture_refusee_une_fois ok ok echec_puis_ok 'capture image' 0 ""

[ "$echecs" -eq 0 ] || { echo "$echecs cas en échec"; exit 1; }
