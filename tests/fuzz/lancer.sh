#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each of them, side by side, for the given time.
# Usage: tests/fuzz/lancer.sh SECONDS [TARGET...]   (targets: fuzz_niveau fuzz_md2 fuzz_lien; default all)
# FUZZ_CONSTRUCTION=FOLDER builds and runs elsewhere than build-fuzz/.
# Exits 1 when a target finds a crash, a leak, undefined behaviour or a broken invariant: the input is then
# in build-fuzz/trouvailles/ and the target's log in build-fuzz/journal-TARGET.txt.
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
duree=${1:?usage: lancer.sh SECONDS [TARGET...]}
shift
cibles=("$@")
[ ${#cibles[@]} -gt 0 ] || cibles=(fuzz_niveau fuzz_md2 fuzz_lien)
construction=${FUZZ_CONSTRUCTION:-$racine/build-fuzz}  # another folder keeps a long run apart

declare -A graines=([fuzz_niveau]=niveau [fuzz_md2]=md2 [fuzz_lien]=lien)
for cible in "${cibles[@]}"; do
  [ -n "${graines[$cible]:-}" ] || { echo "cible inconnue : $cible"; exit 2; }
done

cmake -S "$racine/tests/fuzz" -B "$construction" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$construction" -j"$(nproc)" --target "${cibles[@]}" >/dev/null

# A working directory of its own, empty but for the targets' input files, removed at the end: the level
# reader finds no texture there and so makes no GL call.
vide=$(mktemp -d /tmp/virelune-fuzz-XXXXXX)
trap 'rm -rf "$vide"' EXIT
mkdir -p "$construction/trouvailles"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

pids=()
for cible in "${cibles[@]}"; do
  corpus=$construction/corpus/$cible
  mkdir -p "$corpus"
  # New inputs go to the first folder (the build's own corpus); the committed seeds are only read.
  # The game's own messages on the standard output (a refused model, say) are silenced.
  (cd "$vide" && exec "$construction/$cible" -max_total_time="$duree" -timeout=10 -print_final_stats=1 -close_fd_mask=1 \
     -artifact_prefix="$construction/trouvailles/$cible-" "$corpus" "$racine/tests/fuzz/graines/${graines[$cible]}" \
     >"$construction/journal-$cible.txt" 2>&1) &
  pids+=($!)
done

echec=0
for i in "${!cibles[@]}"; do
  cible=${cibles[$i]}
  code=0
  wait "${pids[$i]}" || code=$?
  fin=$(grep -E '^#[0-9]+.*DONE' "$construction/journal-$cible.txt" | tail -n 1 || true)
  executions=$(grep -E '^stat::number_of_executed_units' "$construction/journal-$cible.txt" | awk '{print $2}' || true)
  if [ "$code" -eq 0 ]; then
    echo "$cible : ${executions:-?} exécutions en $duree s, rien trouvé — $fin"
  else
    echo "$cible : TROUVAILLE (code $code), voir $construction/journal-$cible.txt"
    grep -E 'ERROR|runtime error|invariant rompu|SUMMARY|Test unit written' "$construction/journal-$cible.txt" | head -n 10
    echec=1
  fi
done
exit $echec
