#!/usr/bin/env bash
# Runs a Windows program under Wine in a Wine prefix of its own, made at the first run, finding the DLLs of
# DLL_FOLDER: how ctest runs the Windows build's test programs (CMAKE_CROSSCOMPILING_EMULATOR). Wine's own
# messages are left out.
# windows/wine.sh PREFIX_FOLDER DLL_FOLDER PROGRAM.exe [ARGUMENT...]
set -euo pipefail
prefixe="$(realpath -m "$1")"
dll="$(realpath "$2")"
shift 2
export WINEPREFIX="$prefixe" WINEARCH=win64 WINEDEBUG=-all
# Wine's Z: drive is the Linux root.
export WINEPATH="Z:${dll//\//\\}"
# No .NET or HTML engine to offer to install in the new prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Several tests start at once: one of them makes the prefix while the others wait for it.
mkdir -p "$(dirname "$prefixe")"
(
  flock 9
  [ -f "$prefixe/system.reg" ] || wineboot -i >/dev/null 2>&1
) 9>"$prefixe.verrou"
exec wine "$@"
