#!/usr/bin/env bash
# Installs from Debian's packages everything the build, the game and the tests need; quick when all is there.
set -euo pipefail

paquets=(
  build-essential cmake pkg-config
  libsdl1.2-compat-dev libsdl-mixer1.2-dev
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libgtest-dev googletest libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils libx11-dev openbox
  libstb-dev libvorbis-dev libogg-dev fonts-dejavu-core sox
  clang clang-format libclang-rt-14-dev valgrind gdb desktop-file-utils dpkg-dev file
  emscripten nodejs chromium
  g++-mingw-w64-x86-64 wine wine64 nsis zip unzip
  libcaca0 libaa1 debootstrap
)

manquants=()
for paquet in "${paquets[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q "install ok installed"; then
    manquants+=("$paquet")
  fi
done

if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installation de : ${manquants[*]}"
  sudo_si_besoin=()
  if [ "$(id -u)" -ne 0 ]; then sudo_si_besoin=(sudo); fi
  "${sudo_si_besoin[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_si_besoin[@]}" apt-get install -y -qq -o DPkg::Lock::Timeout=600 \
    "${manquants[@]}"
fi

# The web tests' own Node.js packages (Lighthouse), at the versions the lock file pins.
essais_web="$(dirname "$0")/../web/essais"
# A copy of the lock file kept beside them says which lock they were installed from.
if ! cmp -s "$essais_web/package-lock.json" "$essais_web/node_modules/.installe-depuis.json"; then
  npm ci --prefix "$essais_web" --no-audit --no-fund --loglevel=error
  cp "$essais_web/package-lock.json" "$essais_web/node_modules/.installe-depuis.json"
fi
