#!/bin/sh
# Native instructions per MIPS instruction of the run-speed fixture under the
# reference host and under the bare host, counted by callgrind (counts repeat
# exactly, times do not).
# Counted from the entry of the translated function on: "inclusive" takes in
# the host's memory functions and slots it calls, "translated code" only the
# function's own instructions.
#   callgrind_bench.sh <valgrind> <callgrind_annotate> <bench_run_speed> <function> <bench_run_speed arguments>...
set -eu
valgrind=$1 annotate=$2 bench=$3 function=$4
shift 4
calls=20

mips=$("$bench" "$@" --count-only 1)
echo "fixture under callgrind: $calls calls of $mips MIPS instructions, native instructions per MIPS instruction:"

# callgrind_annotate prints counts with thousands separators, and one line per
# source file that contributed to a function (its own and the inlined headers).
for host in host bare; do
    out=callgrind.out.$host
    "$valgrind" --tool=callgrind --callgrind-out-file="$out" --collect-atstart=no --toggle-collect="$function" \
        "$bench" "$@" --$host-only "$calls" > callgrind.$host.log 2>&1
    report=$("$annotate" "$out" 2>/dev/null)
    total=$(echo "$report" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }')
    own=$(echo "$report" | awk -v f=":$function" '
        {
            for (i = 2; i <= NF; i++)
                if (index($i, ":") && substr($i, index($i, ":")) == f) { gsub(",", "", $1); sum += $1 }
        }
        END { print sum + 0 }')
    awk -v h="$host" -v m="$mips" -v c="$calls" -v t="$total" -v o="$own" 'BEGIN {
        name = h == "host" ? "reference host" : "bare host     "
        printf "  %s: %6.2f inclusive, %6.2f in the translated code\n", name, t / (m * c), o / (m * c)
    }'
done
