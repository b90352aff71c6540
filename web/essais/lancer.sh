#!/usr/bin/env bash
# The web tests: builds the web version, then plays it in headless Chromium against the desktop tools of
# DESKTOP_BUILD_FOLDER (virelune-solve, virelune-replay), under a private X server for those.
# web/essais/lancer.sh DESKTOP_BUILD_FOLDER [TEST_NAME...]
set -euo pipefail
racine="$(cd "$(dirname "$0")/../.." && pwd)"
bureau="$(realpath "$1")"
shift
web="$bureau-web"
"$racine/web/construire.sh" "$web" >/dev/null
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1280x1024x24" node "$racine/web/essais/essais.js" "$web" "$bureau" "$@"
