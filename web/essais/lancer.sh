#!/usr/bin/env bash
# The web tests: builds the web version, then plays it in headless Chromium against the desktop tools of
# DESKTOP_BUILD_FOLDER (virelune-solve, virelune-replay), under a private X server for those.
# web/essais/lancer.sh DESKTOP_BUILD_FOLDER [TEST_NAME...]
exec "$(dirname "$0")/../../scripts/essais_plateforme.sh" web "$@"
