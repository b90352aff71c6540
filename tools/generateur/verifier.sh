#!/bin/sh
# Rebuilds the asset generator, regenerates every data file into a temporary folder, compares the result
# byte for byte with the committed data/, sons/, review sheet and desktop icons, then runs the checks of the models,
# font and sounds. The levels are checked by the game's test suite, with the game's own reader and solver.
set -eu
racine=$(cd "$(dirname "$0")/../.." && pwd)
construction=$(mktemp -d)
sortie=$(mktemp -d)
trap 'rm -rf "$construction" "$sortie"' EXIT

cmake -S "$racine/tools/generateur" -B "$construction" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$construction" -j"$(nproc)" >/dev/null
"$construction/virelune-generateur" "$sortie"

ecart=0
diff -r "$sortie/data" "$racine/data" || ecart=1
diff -r "$sortie/sons" "$racine/sons" || ecart=1
cmp "$sortie/tools/generateur/planche.png" "$racine/tools/generateur/planche.png" || ecart=1
diff -r "$sortie/packaging/icones" "$racine/packaging/icones" || ecart=1
if [ "$ecart" -ne 0 ]; then
    echo "verifier.sh : les fichiers engages different de ceux du generateur" >&2
    exit 1
fi
(cd "$construction" && ctest --output-on-failure)
echo "verifier.sh : donnees identiques au generateur, verifications passees"
