#!/usr/bin/env bash
# Packs PNG pictures into one Windows icon file, each kept as PNG (an .ico may hold PNG images since Vista).
# windows/icone_ico.sh ICO_FILE PNG_FILE...   (square pictures of at most 256 pixels)
set -euo pipefail
sortie=$1
shift

# Little-endian integers as raw bytes.
octets16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
octets32() { octets16 $(($1 & 65535)); octets16 $(($1 >> 16 & 65535)); }
# Width of a PNG picture: the big-endian integer at byte 16 of its IHDR chunk.
largeur_png() { od -An -tu1 -j16 -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}'; }

{
  octets16 0; octets16 1; octets16 $#
  position=$((6 + 16 * $#))
  for png in "$@"; do
    largeur=$(largeur_png "$png")
    [ "$largeur" -le 256 ] || { echo "$png : plus de 256 pixels" >&2; exit 1; }
    taille=$(stat -c %s "$png")
    # 256 is written 0 in the directory's byte-wide fields.
    cote=$((largeur & 255))
    printf "\\x$(printf %02x $cote)\\x$(printf %02x $cote)\\x00\\x00"
    octets16 1; octets16 32; octets32 "$taille"; octets32 "$position"
    position=$((position + taille))
  done
  cat "$@"
} >"$sortie"
