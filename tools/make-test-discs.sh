#!/bin/sh
# Makes the launcher's test disc images with a real ISO 9660 tool, as plain
# 2048-byte-sector images; the tests wrap their sectors into raw 2352-byte
# Mode 2 Form 1 and Mode 1 sectors themselves.
#   usa.iso     SLUS_099.99 (a PS-X EXE of 600,001 bytes), SYSTEM.CNF, a movie folder, filler
#   europe.iso  the same tree with SLES_123.45 besides, which sorts before it
# Each tree file stays beside the images, for byte-exact comparison.
set -eu

out="$1"
rm -rf "$out"
mkdir -p "$out/usa/MOVIE"

tree="$out/usa"
{ printf 'PS-X EXE'; head -c 599993 /dev/urandom; } >"$tree/SLUS_099.99"
printf 'BOOT = cdrom:\\SLUS_099.99;1\r\nTCB = 4\r\nEVENT = 10\r\nSTACK = 801FFF00\r\n' >"$tree/SYSTEM.CNF"
head -c 300000 /dev/urandom >"$tree/MOVIE/INTRO.STR"
head -c 400000 /dev/urandom >"$tree/ZDATA.BIN"

cp -r "$tree" "$out/europe"
{ printf 'PS-X EXE'; head -c 4088 /dev/urandom; } >"$out/europe/SLES_123.45"

genisoimage -quiet -V HM3 -o "$out/usa.iso" "$out/usa"
genisoimage -quiet -V HM3 -o "$out/europe.iso" "$out/europe"
