#!/bin/sh
# Compile time of translated modules: an overlay of the game's shape (shape_overlay.cpp) translated and
# compiled exactly as each given build translates and compiles module ovl100-b (its translator, its
# command line, its compiler and flags), the builds measured one after another in the same run.
#
#   compile_bench.sh [--instructions N] [--sweep] [--jobs J] [--run-speed] <work dir> <build dir>...
#
# Per build: CPU seconds of the compiles (user + system, summed over the module's sources), their wall
# time when compiled side by side with J jobs, seconds per 1,000 MIPS instructions and the whole game
# extrapolated to 300,000 instructions, the largest compiler's memory, and the text size of the objects.
# --sweep adds overlays of one function size (50, 200, 800, 3200 instructions) to show how the cost grows
# with function size. --run-speed runs the run-speed bench of the first build (bench_run_speed) on each
# build's loop-kernel module in turn, and counts its native instructions under callgrind, so that a faster
# compile that runs slower shows.
set -eu

instructions=25000 sweep=0 jobs=8 run_speed=0
while [ $# -gt 0 ]; do
    case $1 in
    --instructions) instructions=$2; shift 2 ;;
    --sweep) sweep=1; shift ;;
    --jobs) jobs=$2; shift 2 ;;
    --run-speed) run_speed=1; shift ;;
    *) break ;;
    esac
done
[ $# -ge 2 ] || { echo "usage: $0 [--instructions N] [--sweep] [--jobs J] [--run-speed] <work dir> <build dir>..." >&2; exit 2; }
work=$(mkdir -p "$1" && cd "$1" && pwd)
shift
here=$(cd "$(dirname "$0")" && pwd)
game_instructions=300000

c++ -std=c++20 -O2 -I "$here/../../overlay/common/include" -o "$work/shape_overlay" "$here/shape_overlay.cpp"

# The commands a build runs for ovl100-b: its translation and the compile of its first translated source.
translate_command() { ninja -C "$1" -t commands ovl100-b | grep -- ' --manifest ' | sed 's/.*&& //' | head -n 1; }
compile_command() { ninja -C "$1" -t commands ovl100-b | grep -- '-c [^ ]*/ovl100-b/[^ ]*\.cpp' | head -n 1; }

# source_count <build> <manifest>: how many sources the build cuts a module of this manifest into (its
# TranslateOverlay.cmake answers when run as a script, asking the build's translator; one if it does not).
source_count() {
    tree=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1/CMakeCache.txt")
    translator=$(translate_command "$1" | cut -d ' ' -f 1)
    count=$(cmake -DMANIFEST="$2" -DTRANSLATOR="$translator" -P "$tree/cmake/TranslateOverlay.cmake" 2>/dev/null || true)
    echo "${count:-1}"
}

# translate <build> <manifest> <image> <out dir>: the build's translation of the overlay into <out dir>,
# with as many --source options as the build would give.
translate() {
    cmd=$(translate_command "$1")
    manifest_in=$(printf '%s\n' "$cmd" | sed -n 's/.*--manifest \([^ ]*\).*/\1/p')
    image_in=$(printf '%s\n' "$cmd" | sed -n 's/.*--image \([^ ]*\).*/\1/p')
    sources="--source $4/shape.cpp"
    count=$(source_count "$1" "$2")
    part=2
    while [ $part -le "$count" ]; do sources="$sources --source $4/shape.$part.cpp"; part=$((part + 1)); done
    rm -rf "$4" && mkdir -p "$4"
    cmd=$(printf '%s\n' "$cmd" | sed -e "s|$manifest_in|$2|" -e "s|$image_in|$3|" \
        -e "s|\(--source [^ ]*\)\( --source [^ ]*\)*|$sources|" -e "s|--analysis [^ ]*|--analysis $4/shape.analysis.json|")
    sh -c "$cmd"
}

# compile <build> <out dir>: compiles every translated source in <out dir> with the build's command,
# first one after another (CPU time and memory), then side by side (wall time). Prints
# "<cpu seconds> <wall seconds> <peak KB> <text bytes>".
compile() {
    cmd=$(compile_command "$1" | sed -e 's/ -MD -MT [^ ]* -MF [^ ]*//' -e 's/ -o [^ ]* -c [^ ]*$//')
    cc_dir=$(ninja -C "$1" -t commands ovl100-b | grep -- '-c [^ ]*/ovl100-b/' | head -n 1 | sed -n 's/^cd \([^ ]*\) &&.*/\1/p')
    [ -n "$cc_dir" ] || cc_dir=$1
    compiler=$(printf '%s\n' "$cmd" | awk '{ print $1 }')
    size_tool=$(printf '%s\n' "$compiler" | sed -e 's/g++\(-posix\)*$/size/' -e 's/c++$/size/')
    command -v "$size_tool" >/dev/null || size_tool=size
    cpu=0 peak=0
    for source in "$2"/*.cpp; do
        (cd "$cc_dir" && /usr/bin/time -f '%U %S %M' -o "$2/time" $cmd -o "${source%.cpp}.o" -c "$source")
        read -r user sys kb < "$2/time"
        cpu=$(echo "$cpu $user $sys" | awk '{ print $1 + $2 + $3 }')
        [ "$kb" -gt "$peak" ] && peak=$kb
    done
    wall=$cpu
    if [ "$(ls "$2"/*.cpp | wc -l)" -gt 1 ]; then
        start=$(date +%s.%N)
        ls "$2"/*.cpp | (cd "$cc_dir" && xargs -P "$jobs" -I{} sh -c "$cmd -o {}.wall.o -c {}")
        wall=$(echo "$start $(date +%s.%N)" | awk '{ print $2 - $1 }')
    fi
    rm -f "$2"/*.wall.o
    text=$("$size_tool" "$2"/*.o | awk 'NR > 1 { n += $1 } END { print n }')
    echo "$cpu $wall $peak $text"
}

# measure <label> <manifest> <image>: one row per build.
measure() {
    echo "$1:"
    printf '  %-46s %6s %8s %8s %8s %9s %10s %8s %11s\n' build instr "cpu s" "wall s" "s/1000" "game cpu" "game -j$jobs" \
        "peak MB" "text bytes"
    n=0
    for build in $builds; do
        n=$((n + 1)) # builds may share a folder name: each works in a folder of its position in the list
        out="$work/build$n/$(echo "$1" | tr ' ' '_')"
        translate "$build" "$2" "$3" "$out"
        compile "$build" "$out" > "$out/figures"
        read -r cpu wall peak text < "$out/figures"
        # Translated instructions: the block counts of the analysis.
        instructions_done=$(grep -o '"count": *[0-9]*' "$out"/shape.analysis.json | awk -F: '{ n += $2 } END { print n }')
        echo "$build $(ls "$out"/*.cpp | wc -l) $cpu $wall $peak $text $instructions_done" | awk -v game=$game_instructions -v jobs=$jobs '{
            printf "  %-46s %6d %8.1f %8.1f %8.2f %7.1f m %8.1f m %8.0f %11d\n", $1 " (" $2 " src)", $7, $3, $4, $3 * 1000 / $7,
                   $3 / $7 * game / 60, $3 / $7 * game / 60 / jobs, $5 / 1024, $6 }'
    done
}

builds=""
for build in "$@"; do builds="$builds $(cd "$build" && pwd)"; done

"$work/shape_overlay" --image "$work/mixed.bin" --manifest "$work/mixed.toml" --instructions "$instructions"
measure mixed "$work/mixed.toml" "$work/mixed.bin"
if [ "$sweep" = 1 ]; then
    for size in 50 200 800 3200; do
        "$work/shape_overlay" --image "$work/size$size.bin" --manifest "$work/size$size.toml" \
            --instructions 6400 --function-size $size
        measure "functions of $size" "$work/size$size.toml" "$work/size$size.bin"
    done
fi
echo "game cpu: CPU minutes for $game_instructions instructions at this rate; game -j$jobs: the same shared by $jobs compilers"

if [ "$run_speed" = 1 ]; then
    first=$(echo $builds | awk '{ print $1 }')
    ninja -C "$first" bench_run_speed >/dev/null
    # Times wander by a few per cent from run to run: the builds take turns, and the median of their turns counts.
    rounds=7
    echo "run speed of the loop kernel under the reference host, median of $rounds turns:"
    # Each build's turns go to a file of its position in the list: builds may share a folder name.
    speed_file() { echo "$work/run-speed.$1"; }
    n=0
    for build in $builds; do
        n=$((n + 1))
        rm -f "$(speed_file $n)"
    done
    round=0
    while [ $round -lt $rounds ]; do
        n=0
        for build in $builds; do
            n=$((n + 1))
            module=$(find "$build/bench" -maxdepth 1 -name 'bench_loop_kernel.so')
            [ -n "$module" ] || continue # a cross build's module does not load here
            "$first/bench/bench_run_speed" --module "$module" --image "$build/bench/fixtures/bench_loop_kernel.bin" \
                --rounds 9 --calls 100 | sed -n 's/ *translated, reference host: *\([0-9.]*\) us.*/\1/p' \
                >> "$(speed_file $n)"
        done
        round=$((round + 1))
    done
    n=0
    for build in $builds; do
        n=$((n + 1))
        [ -f "$(speed_file $n)" ] || continue
        printf '  %-40s %8.1f us per call\n' "$build" \
            "$(sort -n "$(speed_file $n)" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')"
    done
    # Native instructions per MIPS instruction, which repeat exactly, by the callgrind bench beside this one.
    for build in $builds; do
        module=$(find "$build/bench" -maxdepth 1 -name 'bench_loop_kernel.so')
        [ -n "$module" ] || continue
        echo "callgrind, $build:"
        (cd "$work" && MACHINES="host bare" "$here/../callgrind_bench.sh" valgrind callgrind_annotate "$first/bench/bench_run_speed" \
            func_80100000 --module "$module" --image "$build/bench/fixtures/bench_loop_kernel.bin") | sed 's/^ */  /'
    done
fi
