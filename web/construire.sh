#!/usr/bin/env bash
# Builds the web version with Debian's emscripten: BUILD_FOLDER/site/ is the page to serve as it is,
# BUILD_FOLDER/essais/ the replay tool and the floor page the browser tests and benchmark use.
# web/construire.sh [BUILD_FOLDER]   (build-web/ by default)
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
dossier="$(realpath -m "${1:-$racine/build-web}")"
# shellcheck source=../scripts/commun.sh
source "$racine/scripts/commun.sh"

# acorn comes from Debian's node modules; emscripten's tools want the system python whatever comes first.
export NODE_PATH=/usr/share/nodejs
export EMSDK_PYTHON=/usr/bin/python3

cmake -S "$racine" -B "$dossier" \
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake >/dev/null
cmake --build "$dossier" -j"$TACHES"
echo "Version web construite dans $dossier/site"
