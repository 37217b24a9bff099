#!/bin/sh
# Makes the launcher's test disc images with a real ISO 9660 tool, as plain
# 2048-byte-sector images; the tests wrap their sectors into raw 2352-byte
# Mode 2 Form 1 and Mode 1 sectors themselves.
#   usa.iso     SLUS_099.99 (a PS-X EXE of 600,001 bytes), SYSTEM.CNF, a movie folder, filler
#   europe.iso  the same tree with SLES_123.45 besides, which sorts before it
# Each tree file stays beside the images, for byte-exact comparison. For a run
# of the setup wizard by hand (make run) it also makes what the wizard takes:
#   usa.bin            usa.iso in raw Mode 2 Form 1 sectors as the tests wrap them,
#                      grown (sparse) to a size the installation check accepts
#   stand-in-bios.bin  a file of a PlayStation BIOS's size, without its code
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

# A number below 100 in binary-coded decimal, as a printf escape.
bcd() {
  bcd_byte=$(($1 / 10 * 16 + $1 % 10))
  bcd_escape="\\$((bcd_byte / 64))$((bcd_byte / 8 % 8))$((bcd_byte % 8))"
}

# Each 2048-byte sector of a plain image as a raw Mode 2 Form 1 sector: sync,
# header (the address after the two-second lead-in, in BCD minutes, seconds
# and frames, then mode 2), the subheader twice (submode: data, form 1), the
# user data, and zeros where the error codes would be. Only the user data
# takes a program of its own per sector.
raw_mode2_form1() {
  error_codes=""
  for _ in $(seq 280); do error_codes="$error_codes\\000"; done
  sectors=$(($(wc -c <"$1") / 2048))
  lba=0
  while [ "$lba" -lt "$sectors" ]; do
    address=$((lba + 150))
    bcd $((address / 4500)); minutes=$bcd_escape
    bcd $((address / 75 % 60)); seconds=$bcd_escape
    bcd $((address % 75)); frames=$bcd_escape
    # shellcheck disable=SC2059 # the escapes are the format
    printf "\\000\\377\\377\\377\\377\\377\\377\\377\\377\\377\\377\\000$minutes$seconds$frames\\002\\000\\000\\010\\000\\000\\000\\010\\000"
    dd if="$1" bs=2048 skip="$lba" count=1 status=none
    # shellcheck disable=SC2059
    printf "$error_codes"
    lba=$((lba + 1))
  done
}

# The installation check takes an installed image from 50,000,000 bytes: the
# first whole number of raw sectors past that, the rest left as a hole.
raw_mode2_form1 "$out/usa.iso" >"$out/usa.bin"
truncate -s $((21259 * 2352)) "$out/usa.bin"

# The size the wizard greets as a real BIOS's (512 KB).
printf 'A stand-in for a PlayStation BIOS, for trying the launcher; no console code.\n' >"$out/stand-in-bios.bin"
truncate -s 524288 "$out/stand-in-bios.bin"
