#!/usr/bin/env bash
# Endurance: the engine's long games played over and over, several processes at once, each on its own X
# server with Mesa's software renderer. Counts the runs that pass, fail or end by a signal (an abort, a
# crash, a hang stopped by the time limit), keeps the output and the backtrace of every run that did not
# pass, and fails when one did not.
# Usage: endurance.sh [-n RUNS] [-j JOBS] [-t SECONDS] [-o FOLDER] [--] [PROGRAM [ARGUMENT...]]
#   -n RUNS      runs in all (default 8)
#   -j JOBS      runs at once (default 4)
#   -t SECONDS   time limit of one run (default 600)
#   -o FOLDER    where the outputs are kept (default a new folder under /tmp)
#   PROGRAM      what one run plays (default build/tests/test_cadence, every engine game at 4 and 40 ms a
#                frame), started from the repository so that it finds data/
# The 100 000-frame game (the level lost and restarted 12 times, 400 s of simulated time at 4 ms a frame):
#   endurance.sh -n 1 -t 5400 -- build/virelune-replay --level 2 --step 4 data/niveaux/niveau2.lvl \
#     tests/cent_mille_images.txt
# Every run of a compiled program goes under gdb when it is installed, which prints the backtraces of all
# the threads of a run ended by a signal. The environment is passed on (LP_NUM_THREADS, GALLIUM_DRIVER,
# GLIBC_TUNABLES...).
set -euo pipefail
depot=$(cd "$(dirname "$0")/.." && pwd)
runs=8 jobs=4 limite=600 dossier=
while [ $# -gt 0 ]; do
  case $1 in
    -n) runs=$2; shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    -t) limite=$2; shift 2 ;;
    -o) dossier=$2; shift 2 ;;
    --) shift; break ;;
    -*) echo "option inconnue : $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || set -- "$depot/build/tests/test_cadence"
[ -x "$1" ] || { echo "programme introuvable : $1" >&2; exit 2; }
[ -n "$dossier" ] || dossier=$(mktemp -d /tmp/virelune-endurance-XXXXXX)
mkdir -p "$dossier"
export LIBGL_ALWAYS_SOFTWARE=${LIBGL_ALWAYS_SOFTWARE:-1} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
debogueur=()
if command -v gdb >/dev/null && [ "$(head -c 4 "$1" | tail -c 3)" = ELF ]; then
  # Breaks on nothing: a run that ends leaves "exited normally" or "exited with code" in the output, one
  # ended by a signal "received signal" and the stacks of all its threads.
  debogueur=(gdb -q -batch -nx -ex "set pagination off" -ex "handle SIGPIPE nostop noprint" -ex run
    -ex "echo @@@ pile de tous les fils\n" -ex "thread apply all bt"
    -ex "echo @@@ fil arrêté\n" -ex "info locals" -ex "info registers" --args)
fi

# One run on a private X server that numbers itself (no race between servers started at once); prints
# its verdict: passe, echec or signal.
un_tour() {
  local numero=$1 sortie="$dossier/tour-$1.txt" serveur numero_x fichier_numero code=0
  shift
  fichier_numero=$(mktemp "$dossier/.x-XXXXXX")
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$fichier_numero" >/dev/null 2>&1 &
  serveur=$!
  for _ in $(seq 1 100); do [ -s "$fichier_numero" ] && break; sleep 0.1; done
  numero_x=$(cat "$fichier_numero")
  rm -f "$fichier_numero"
  if [ -z "$numero_x" ]; then
    kill "$serveur" 2>/dev/null || true
    echo "tour $numero : le serveur X ne démarre pas" >"$sortie"
    echo echec
    return
  fi
  (cd "$depot" && DISPLAY=":$numero_x" timeout -k 10 "$limite" "${debogueur[@]}" "$@") >"$sortie" 2>&1 || code=$?
  kill "$serveur" 2>/dev/null || true
  wait "$serveur" 2>/dev/null || true
  if [ "$code" -eq 124 ] || [ "$code" -eq 137 ]; then
    echo "@@@ arrêté au bout de $limite s" >>"$sortie"
    echo signal
  elif grep -q "received signal" "$sortie" || { [ ${#debogueur[@]} -eq 0 ] && [ "$code" -gt 128 ]; }; then
    echo signal
  elif [ ${#debogueur[@]} -gt 0 ] && ! grep -q "exited normally" "$sortie"; then
    echo echec
  elif [ ${#debogueur[@]} -eq 0 ] && [ "$code" -ne 0 ]; then
    echo echec
  else
    rm -f "$sortie"
    echo passe
  fi
}

debut=$(date +%s)
resultats="$dossier/resultats.txt"
: >"$resultats"
en_cours=0
for numero in $(seq 1 "$runs"); do
  (echo "$numero $(un_tour "$numero" "$@")" >>"$resultats") &
  en_cours=$((en_cours + 1))
  if [ "$en_cours" -ge "$jobs" ]; then
    wait -n || true
    en_cours=$((en_cours - 1))
  fi
done
wait

passes=$(grep -c " passe$" "$resultats" || true)
echecs=$(grep -c " echec$" "$resultats" || true)
signaux=$(grep -c " signal$" "$resultats" || true)
duree=$(($(date +%s) - debut))
echo "endurance : $runs tours de $*, $jobs à la fois, ${duree} s : $passes passés, $echecs en échec, $signaux arrêtés par un signal"
for sortie in "$dossier"/tour-*.txt; do
  [ -e "$sortie" ] || continue
  echo "--- $sortie"
  grep -m 3 -E "received signal|terminated with signal|corrupted|free\(\)|malloc\(\)|FAILED|Failure" "$sortie" || tail -n 5 "$sortie"
done
echo "sorties gardées dans $dossier"
[ "$passes" -eq "$runs" ]
