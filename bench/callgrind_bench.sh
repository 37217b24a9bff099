#!/bin/sh
# Native instructions per MIPS instruction of the run-speed fixture under the
# reference host, counted by callgrind (counts repeat exactly, times do not).
# Counted from the entry of the translated function on: "inclusive" takes in
# the host's memory functions and slots it calls, "translated code" only the
# function's own instructions.
#   callgrind_bench.sh <valgrind> <callgrind_annotate> <bench_run_speed> <function> <bench_run_speed arguments>...
set -eu
valgrind=$1 annotate=$2 bench=$3 function=$4
shift 4
calls=20

mips=$("$bench" "$@" --count-only 1)
out=callgrind.out.bench
"$valgrind" --tool=callgrind --callgrind-out-file="$out" --collect-atstart=no --toggle-collect="$function" \
    "$bench" "$@" --host-only "$calls" > callgrind.log 2>&1

# callgrind_annotate prints counts with thousands separators, and one line per
# source file that contributed to a function (its own and the inlined headers).
report=$("$annotate" "$out" 2>/dev/null)
total=$(echo "$report" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }')
own=$(echo "$report" | awk -v f=":$function" '
    {
        for (i = 2; i <= NF; i++)
            if (index($i, ":") && substr($i, index($i, ":")) == f) { gsub(",", "", $1); sum += $1 }
    }
    END { print sum + 0 }')

awk -v m="$mips" -v c="$calls" -v t="$total" -v o="$own" 'BEGIN {
    printf "fixture under callgrind: %d calls of %d MIPS instructions\n", c, m
    printf "  inclusive:       %6.2f native instructions per MIPS instruction\n", t / (m * c)
    printf "  translated code: %6.2f native instructions per MIPS instruction\n", o / (m * c)
}'
