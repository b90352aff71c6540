#!/usr/bin/env bash
# The .deb as a new user gets it on a pristine Debian 12 (a debootstrap minbase root): apt installs it with
# the maintained SDL 1.2 (sdl12-compat), the installed virelune and virelune320 are played from another
# folder with real keys (the menu closes, the ball rolls onto the first key and the head-up display lights
# its icon, the quit key gives 0), and apt remove leaves none of the package's files under /usr.
# Usage: paquet_racine_debian.sh BUILD_FOLDER   (as root; the pristine root and apt's downloads are kept in
# BUILD_FOLDER/racine-debian, so that a second run needs no network)
set -euo pipefail
# chroot and mount need root.
if [ "$(id -u)" -ne 0 ]; then exec sudo --preserve-env=ASAN_OPTIONS,UBSAN_OPTIONS,PATH "$0" "$@"; fi
construction=$(realpath "$1")
ici=$(cd "$(dirname "$0")" && pwd)
cache=$construction/racine-debian
miroir=http://deb.debian.org/debian
travail=$(mktemp -d /tmp/virelune-racine-XXXXXX)
racine=$travail/racine
captures=$travail/captures
mkdir -p "$captures" "$cache/archives/partial"
pid= serveur=
montages=()

nettoyer() {
  if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; fi
  if [ -n "$serveur" ]; then kill "$serveur" 2>/dev/null || true; wait "$serveur" 2>/dev/null || true; fi
  local i
  for ((i = ${#montages[@]} - 1; i >= 0; i--)); do
    umount "${montages[i]}" 2>/dev/null || umount -l "${montages[i]}" 2>/dev/null || true
  done
  # Never into a mount left behind (the host's /dev).
  rm -rf --one-file-system "$travail"
}
trap nettoyer EXIT
echec() {
  echo "$*"
  [ -f "$travail/sortie.txt" ] && head -c 2000 "$travail/sortie.txt"
  exit 1
}
# shellcheck source=support/fenetre_jeu.sh
. "$ici/support/fenetre_jeu.sh"

monter() {  # OPTIONS... SOURCE TARGET
  mkdir -p "${@: -1}"
  mount "$@"
  montages+=("${@: -1}")
}
# A command run in the root with a clean environment: "${racine_env[@]}" COMMAND..., a simple command, so
# that a game started in the background keeps its process id through every exec. The sanitizers' options
# go along, for the package of the sanitized build.
racine_env=(chroot "$racine" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8
  "ASAN_OPTIONS=${ASAN_OPTIONS:-}" "UBSAN_OPTIONS=${UBSAN_OPTIONS:-}")
dans_la_racine() { "${racine_env[@]}" "$@"; }

# The pristine root, made once.
if [ ! -e "$cache/base/etc/debian_version" ]; then
  rm -rf --one-file-system "$cache/base.partielle"
  debootstrap --variant=minbase bookworm "$cache/base.partielle" "$miroir" >"$cache/debootstrap.log" 2>&1 ||
    { tail -n 20 "$cache/debootstrap.log"; echec "debootstrap a échoué"; }
  mv "$cache/base.partielle" "$cache/base"
fi
cp -a "$cache/base" "$racine"
cp /etc/resolv.conf "$racine/etc/resolv.conf"

cpack --config "$construction/CPackConfig.cmake" -B "$travail/paquet" >"$travail/cpack.txt" 2>&1 ||
  { cat "$travail/cpack.txt"; echec "cpack a échoué"; }
paquet=$(ls "$travail"/paquet/virelune_*.deb)
cp "$paquet" "$racine/tmp/virelune.deb"

monter -t proc proc "$racine/proc"
monter --bind /dev "$racine/dev"
monter --bind /dev/pts "$racine/dev/pts"
monter --bind "$cache/archives" "$racine/var/cache/apt/archives"
monter --bind /tmp/.X11-unix "$racine/tmp/.X11-unix"

# No recommended packages: the package's own dependencies must be enough to play.
export DEBIAN_FRONTEND=noninteractive
dans_la_racine apt-get update -qq >"$travail/apt.txt" 2>&1 || { cat "$travail/apt.txt"; echec "apt-get update a échoué"; }
dans_la_racine DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/virelune.deb \
  >"$travail/apt.txt" 2>&1 || { tail -n 30 "$travail/apt.txt"; echec "apt n'installe pas le paquet"; }
installe() { [ "$(dans_la_racine dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]; }
installe libsdl1.2-compat-shim || echec "apt n'a pas pris sdl12-compat"
installe libsdl1.2debian && echec "apt a pris la SDL 1.2 classique"

# A private X server, reached from the root through its socket.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$travail/numero" >/dev/null 2>&1 &
serveur=$!
for _ in $(seq 1 100); do [ -s "$travail/numero" ] && break; sleep 0.1; done
[ -s "$travail/numero" ] || echec "le serveur X ne démarre pas"
export DISPLAY=":$(cat "$travail/numero")"
mkdir -p "$racine/root/ailleurs"

# Lit pixels of the first key icon of the head-up display: 32 x 64 of the 640 x 480 overlay, 16 from the
# left and from the bottom. The missing key's icon is a pale outline, the collected one gold.
pixels_dores() {  # CAPTURE
  local l h
  read -r l h < <(identify -format '%w %h' "$captures/$1.png")
  convert "$captures/$1.png" -crop "$((32 * l / 640))x$((64 * h / 480))+$((16 * l / 640))+$((h - 80 * h / 480))" \
    +repage -fx "r > 0.6 && g > 0.4 && b < 0.3 ? 1 : 0" -format '%[fx:round(mean * w * h)]' info:
}

# Level 1: the first key lies three cells ahead of the ball.
jouer() {  # COMMAND
  "${racine_env[@]}" DISPLAY="$DISPLAY" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    /bin/sh -c "cd /root/ailleurs && exec $1" >"$travail/sortie.txt" 2>&1 &
  pid=$!
  attendre_image
  agir "$1 : le menu ne s'est pas fermé" Return
  touche Return
  sleep 1
  capture depart
  [ "$(pixels_dores depart)" -eq 0 ] || echec "$1 : la clé est allumée avant d'être prise"
  local dores=0
  for _ in 1 2 3 4 5 6; do
    touche Up
    sleep 0.7
    capture cle
    dores=$(pixels_dores cle)
    [ "$dores" -gt 20 ] && break
  done
  [ "$dores" -gt 20 ] || echec "$1 : la clé prise n'apparaît pas dans l'affichage"
  touche x
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && echec "$1 : le jeu ne s'arrête pas sur la touche x"
  local code=0
  wait "$pid" || code=$?
  pid=
  [ "$code" -eq 0 ] || { cat "$travail/sortie.txt"; echec "$1 : code de sortie $code"; }
  echo "$1 : menu fermé, clé prise et affichée ($dores pixels dorés), sortie 0"
}
jouer virelune
jouer virelune320

dans_la_racine DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq virelune >"$travail/apt.txt" 2>&1 ||
  { tail -n 30 "$travail/apt.txt"; echec "apt remove a échoué"; }
# Every file and folder of the package is gone, but for folders that other packages own too.
restes=$(dpkg-deb -c "$paquet" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep '^/usr/' | while read -r chemin; do
  if [ -e "$racine$chemin" ] && ! dans_la_racine dpkg -S "$chemin" >/dev/null 2>&1; then echo "$chemin"; fi
done)
[ -z "$restes" ] || echec "restes après apt remove : $restes"
echo "paquet installé par apt dans une racine Debian 12 neuve avec sdl12-compat, joué, retiré sans reste"
