#!/bin/sh
# Translation speed: the translator on a generated overlay of about 300,000
# instructions in one run, then the generated source compiled with the
# options a module build gives its translated sources (-O1 among them); seconds and MIPS
# instructions per second for each step.
# The source is compiled in parts cut at function boundaries: the whole of it
# as one translation unit needs more memory than a build machine should give
# one compiler (tens of KB per instruction), and the game's code is
# spread over many modules anyway.
#   translation_bench.sh <psx-translate> <manifest> <image> <out dir> <parts> <c++ compiler> <flags>...
set -eu
translator=$1 manifest=$2 image=$3 dir=$4 parts=$5 cxx=$6
shift 6

now() { date +%s.%N; }
mkdir -p "$dir"
rm -f "$dir"/part*.cpp "$dir"/part*.o

start=$(now)
"$translator" --manifest "$manifest" --image "$image" --source "$dir/overlay.cpp" --analysis "$dir/overlay.json"
translated=$(now)

# Every part gets the lines before the first function (the include of the layer).
functions=$(grep -c '^PSX_EXPORT ' "$dir/overlay.cpp")
awk -v dir="$dir" -v per=$(( (functions + parts - 1) / parts )) '
    /^PSX_EXPORT / { if (seen++ % per == 0) { part++; file = sprintf("%s/part%02d.cpp", dir, part); printf "%s", header > file } }
    part == 0 { header = header $0 "\n"; next }
    { print > file }' "$dir/overlay.cpp"

cut=$(now)
for part in "$dir"/part*.cpp; do
    "$cxx" -std=c++20 -O2 -fPIC -fvisibility=hidden -g1 -fno-exceptions -fno-rtti -DPSX_OVERLAY_PAIR_ID=1ULL "$@" \
        -c "$part" -o "${part%.cpp}.o"
done
compiled=$(now)

# Translated instructions: the block counts of the analysis (every block of every function).
instructions=$(grep -o '"count": *[0-9]*' "$dir/overlay.json" | awk -F: '{ n += $2 } END { print n }')
lines=$(wc -l < "$dir/overlay.cpp")

awk -v n="$instructions" -v f="$functions" -v l="$lines" -v p="$parts" \
    -v a="$start" -v b="$translated" -v c="$cut" -v d="$compiled" 'BEGIN {
    printf "overlay: %d functions, %d translated instructions, %d lines of generated source\n", f, n, l
    printf "  translation: %8.2f s, %10.0f instructions/s\n", b - a, n / (b - a)
    printf "  compile:     %8.2f s, %10.0f instructions/s (%d parts, one compiler process after another)\n",
           d - c, n / (d - c), p
}'
"$cxx" --version | head -n 1
