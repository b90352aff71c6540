#!/usr/bin/env bash
# Replays a level under valgrind's memcheck: passes when no invalid access, no use of undefined values and
# no definite leak is reported outside the known noise of Mesa, SDL, D-Bus and X11 (valgrind.supp).
# Usage: memcheck.sh REPLAY_PROGRAM LEVEL_FILE SCRIPT_FILE [STEP_MS]   (from the folder holding data/;
# needs an X display: the test command provides one). The report is kept in $MEMCHECK_JOURNAL if set.
set -euo pipefail
programme=$1
niveau=$2
script=$3
pas=${4:-80}
ici=$(cd "$(dirname "$0")" && pwd)
journal=${MEMCHECK_JOURNAL:-$(mktemp /tmp/virelune-memcheck-XXXXXX.txt)}

# Mesa's software rasterizer without its LLVM compiler (whose work at each new shader is minutes under
# valgrind) and without anisotropic filtering (eight texture reads a pixel): what is drawn is the same.
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=softpipe
export MESA_EXTENSION_OVERRIDE="-GL_EXT_texture_filter_anisotropic -GL_ARB_texture_filter_anisotropic"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

code=0
# The game's own code (the step) stays in the simulated time: each frame draws the same things, the
# events are what matter, so a frame every 80 ms keeps the run within a few minutes.
valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --keep-debuginfo=yes --child-silent-after-fork=yes --num-callers=40 \
  --suppressions="$ici/valgrind.supp" --log-file="$journal" \
  "$programme" --step "$pas" "$niveau" "$script" || code=$?

resume=$(grep -E "ERROR SUMMARY|definitely lost:|indirectly lost:|possibly lost:" "$journal" | sed 's/^==[0-9]*== *//')
echo "$resume"
if [ "$code" -ne 0 ]; then
  echo "memcheck : code $code, rapport complet dans $journal"
  grep -E "^==[0-9]+== (Invalid|Conditional|Use of|Syscall|Mismatched|Source and dest|.*definitely lost in)" "$journal" | head -n 20
  exit 1
fi
[ -n "${MEMCHECK_JOURNAL:-}" ] || rm -f "$journal"
