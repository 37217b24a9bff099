#!/bin/sh
# Native instructions per MIPS instruction of the run-speed fixture, counted by callgrind (counts repeat
# exactly, times do not), for the four machines of bench_run_speed:
# - the translated function under the reference host and under the bare host, counted from the function's
#   entry on: "inclusive" takes in the host's memory functions and slots it calls, "in the translated code"
#   only the function's own instructions;
# - Unicorn bare and with a counting code hook, counted from uc_emu_start on and split by where the
#   instructions run: Unicorn's generated code, the rest of the library, the C library and the hook
#   callback. Debian's Unicorn 2.0.1 sends every guest store through its not-dirty slow path (store helper,
#   page invalidation, allocations), which is nearly all of the library and C library share; a build
#   without that fault still runs more than its generated code (bench/README.md has 2.1.4's counts).
# Prints the figures, and writes them to callgrind.figures (a machine's key, then its figures) for
# bench_run_speed --figures. MACHINES (default: all four) names the machines to count.
#   callgrind_bench.sh <valgrind> <callgrind_annotate> <bench_run_speed> <function> <bench_run_speed arguments>...
set -eu
valgrind=$1 annotate=$2 bench=$3 function=$4
shift 4
calls=5
machines=${MACHINES:-host bare unicorn unicorn-counting}

mips=$("$bench" "$@" --count-only 1)
echo "fixture under callgrind: $calls calls of $mips MIPS instructions, native instructions per MIPS instruction:"
: > callgrind.figures

# count <machine> <function to count from> <bench_run_speed arguments>...: the annotated report of one
# callgrind run.
count() {
    machine=$1 from=$2
    shift 2
    "$valgrind" --tool=callgrind --callgrind-out-file="callgrind.out.$machine" --collect-atstart=no \
        --toggle-collect="$from" "$bench" "$@" --only "$machine" --calls "$calls" > "callgrind.$machine.log" 2>&1
    "$annotate" --threshold=100 "callgrind.out.$machine" 2>/dev/null
}

# callgrind_annotate prints counts with thousands separators, and one line per source file that contributed
# to a function (its own and the inlined headers), the object file last in brackets.
for machine in $machines; do
    case $machine in host | bare) ;; *) continue ;; esac
    count "$machine" "$function" "$@" | awk -v key="$machine" -v f=":$function" -v m="$mips" -v c="$calls" '
        /PROGRAM TOTALS/ { gsub(",", "", $1); total = $1 }
        {
            for (i = 2; i <= NF; i++)
                if (index($i, ":") && substr($i, index($i, ":")) == f) { gsub(",", "", $1); own += $1 }
        }
        END { printf "%s %.2f inclusive, %.2f in the translated code\n", key, total / (m * c), own / (m * c) }'
done >> callgrind.figures

for machine in $machines; do
    case $machine in unicorn*) ;; *) continue ;; esac
    count "$machine" uc_emu_start "$@" | awk -v key="$machine" -v m="$mips" -v c="$calls" '
        /PROGRAM TOTALS/ { gsub(",", "", $1); total = $1; next }
        /file:function/ { listing = 1; next }
        listing && rows && /^--/ { exit } # the annotated sources that follow the list
        listing && NF >= 3 {
            # A line without its object in brackets is one of the C library (its sources start with ./).
            n = $1; gsub(",", "", n); object = $NF ~ /^\[/ ? $NF : "libc.so"
            if (object == "[???]") generated += n
            else if (object ~ /libunicorn/) library += n
            else if (object ~ /libc\.so/) libc += n
            else hook += n
            rows++
        }
        END {
            d = m * c
            printf "%s %.2f in all: %.2f in its generated code, %.2f in the library, %.2f in the C library", \
                key, total / d, generated / d, library / d, libc / d
            if (key == "unicorn-counting") printf ", %.2f in the hook callback", hook / d
            printf "\n"
        }'
done >> callgrind.figures

sed 's/^/  /' callgrind.figures
