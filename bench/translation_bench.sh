#!/bin/sh
# Translation speed: the translator on a generated overlay, then the generated
# source compiled at -O2 as a module source is; seconds and MIPS instructions
# per second for each step.
#   translation_bench.sh <psx-translate> <manifest> <image> <out dir> <c++ compiler> <include flags>...
set -eu
translator=$1 manifest=$2 image=$3 dir=$4 cxx=$5
shift 5

now() { date +%s.%N; }
mkdir -p "$dir"

start=$(now)
"$translator" --manifest "$manifest" --image "$image" --source "$dir/overlay.cpp" --analysis "$dir/overlay.json"
translated=$(now)
"$cxx" -std=c++20 -O2 -fPIC -fvisibility=hidden -fno-exceptions -fno-rtti -DPSX_OVERLAY_PAIR_ID=1ULL "$@" \
    -c "$dir/overlay.cpp" -o "$dir/overlay.o"
compiled=$(now)

# Translated instructions: the block counts of the analysis (every block of every function).
instructions=$(grep -o '"count": *[0-9]*' "$dir/overlay.json" | awk -F: '{ n += $2 } END { print n }')
functions=$(grep -c '"kind": "function"' "$dir/overlay.json")
lines=$(wc -l < "$dir/overlay.cpp")

awk -v n="$instructions" -v f="$functions" -v l="$lines" -v a="$start" -v b="$translated" -v c="$compiled" 'BEGIN {
    printf "overlay: %d functions, %d translated instructions, %d lines of generated source\n", f, n, l
    printf "  translation: %8.2f s, %10.0f instructions/s\n", b - a, n / (b - a)
    printf "  compile -O2: %8.2f s, %10.0f instructions/s (one source file, one compiler process)\n", c - b, n / (c - b)
}'
"$cxx" --version | head -n 1
