#!/usr/bin/env bash
# The Windows tests: builds the Windows version into DESKTOP_BUILD_FOLDER-windows (its libraries built once
# and kept there), then runs the real .exe files under Wine, in a private Wine prefix, on a private X
# server, against the Linux tools of DESKTOP_BUILD_FOLDER.
# windows/essais/lancer.sh DESKTOP_BUILD_FOLDER [TEST_NAME...]
exec "$(dirname "$0")/../../scripts/essais_plateforme.sh" windows "$@"
