#!/bin/sh
# Draws the launcher's banner (a JPEG) and its icon (six PNG-compressed
# 32-bit images in one icon file) into the given folder: make-launcher-art.sh OUT
set -eu
out="$1"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A moor at night under a red moon: sky, moon, two ridges and a lit house.
convert -size 1016x272 gradient:'#3a0a0e'-'#07070a' \
  -fill '#d8c6a0' -draw 'circle 760,92 760,48' \
  -fill '#2a0b0e' -draw 'circle 744,84 744,58' \
  -fill '#121016' -draw 'polygon 0,200 140,168 300,186 470,150 640,178 820,160 1016,190 1016,272 0,272' \
  -fill '#08080b' -draw 'polygon 0,236 200,214 380,230 560,206 760,228 1016,212 1016,272 0,272' \
  -fill '#08080b' -draw 'polygon 600,210 640,180 680,210' -draw 'rectangle 608,208 672,236' \
  -fill '#e0a040' -draw 'rectangle 632,214 644,226' \
  -quality 90 "$out/banner.jpg"

# The icon: the red moon over the moor on a dark tile, drawn large and scaled down.
convert -size 256x256 xc:none \
  -fill '#16161a' -draw 'roundrectangle 8,8 247,247 40,40' \
  -fill '#b41414' -draw 'circle 150,104 150,44' \
  -fill '#16161a' -draw 'circle 128,90 128,50' \
  -fill '#2a0b0e' -draw 'polygon 8,190 80,160 150,176 247,150 247,247 8,247' \
  "PNG32:$work/icon-256.png"
sizes="256 128 64 48 32 16"
for size in $sizes; do
  [ "$size" = 256 ] || convert "$work/icon-256.png" -resize "${size}x${size}" "PNG32:$work/icon-$size.png"
done

# Icon file: a 6-byte header, one 16-byte entry per image, then the PNG data.
u16() { printf "\\$(printf '%03o' $(($1 & 255)))\\$(printf '%03o' $(($1 >> 8 & 255)))"; }
u32() { u16 $(($1 & 65535)); u16 $(($1 >> 16 & 65535)); }
count=6
offset=$((6 + 16 * count))
{
  u16 0; u16 1; u16 $count
  for size in $sizes; do
    bytes=$(wc -c < "$work/icon-$size.png")
    dimension=$((size % 256)) # 0 stands for 256
    printf "\\$(printf '%03o' $dimension)\\$(printf '%03o' $dimension)\\000\\000"
    u16 1; u16 32; u32 "$bytes"; u32 $offset
    offset=$((offset + bytes))
  done
  for size in $sizes; do cat "$work/icon-$size.png"; done
} > "$out/launcher.ico"
