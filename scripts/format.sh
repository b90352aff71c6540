#!/usr/bin/env bash
# Puts the C++ sources of src/, tests/, tools/, bench/, web/ and windows/ in the tree's style (.clang-format), or with
# --check lists the files that are not in it and fails.
# scripts/format.sh           rewrites the files in place
# scripts/format.sh --check   changes nothing; exit code 1 when a file would change
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "clang-format introuvable : installez le paquet clang-format" >&2
  exit 2
fi

mode=ecrire
case "${1:-}" in
  "") ;;
  --check) mode=verifier ;;
  *) echo "usage : scripts/format.sh [--check]" >&2; exit 2 ;;
esac

# The sources git knows of; the table of MD2 normals (.inc) is data, not code.
mapfile -t fichiers < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
                                       'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h' \
                                       'web/*.cpp' 'web/*.h' 'windows/*.cpp' 'windows/*.h')

if [ "$mode" = ecrire ]; then
  clang-format -i --style=file "${fichiers[@]}"
  exit 0
fi

hors_style=0
for fichier in "${fichiers[@]}"; do
  if ! clang-format --style=file --dry-run --Werror "$fichier" 2>/dev/null; then
    echo "$fichier"
    hors_style=1
  fi
done
exit "$hors_style"
