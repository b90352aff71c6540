#!/usr/bin/env bash
# The Windows tests: builds the Windows version into DESKTOP_BUILD_FOLDER-windows (its libraries built once
# and kept there), then runs the real .exe files under Wine, in a private Wine prefix, on a private X
# server, against the Linux tools of DESKTOP_BUILD_FOLDER.
# windows/essais/lancer.sh DESKTOP_BUILD_FOLDER [TEST_NAME...]
set -euo pipefail
racine="$(cd "$(dirname "$0")/../.." && pwd)"
bureau="$(realpath "$1")"
shift
windows="$bureau-windows"
mkdir -p "$windows"
"$racine/windows/construire.sh" "$windows" >"$windows/construction.txt" 2>&1 ||
  { cat "$windows/construction.txt"; echo "la construction pour Windows a échoué"; exit 1; }
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1280x1024x24" "$racine/windows/essais/essais.sh" "$windows" "$bureau" "$@"
