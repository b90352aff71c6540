# What the build and test scripts share: how many jobs run at once, and the headless session the tests and
# benchmarks run in. Sourced.
# shellcheck shell=bash

# Jobs at once for a build or a test run: every core this process may use. The builds run no Wine and no
# browser, and the test suites size their own heavy steps (the Windows tests' replays, six or twelve at once).
# shellcheck disable=SC2034  # read by the scripts that source this one
TACHES="$(nproc)"

# Runs a command under a private X server (xvfb-run picks a free display), drawn by Mesa's software renderer,
# with no sound card needed.
sans_ecran() {  # COMMAND...
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
}
