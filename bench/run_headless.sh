#!/usr/bin/env bash
# Whole-process runs of the headless game on the benchmark scenes, pinned to a few cores:
# start-up to the first frame, wall time and peak RSS (GNU time -v) of a run of the benchmark
# input, and the cost per frame with the start-up taken off; medians over the repeats.
# With --callgrind, instructions instead (to the first frame, and per frame; one run each,
# deterministic).
#
#   bench/run_headless.sh [--cpus 2,3] [--repeat 5] [--frames 6000] [--build build/release]
#                         [--callgrind [--callgrind-frames 600]] [SCENE ...]
#
# Scenes default to "Bench 40", "Bench 400" and "Bench 4000". A 6000-frame run outlasts the
# 99-second countdown, so it holds the scene's own restart at frame 5940, as a game would.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cpus=2,3
repeat=5
frames=6000
build="$root/build/release"
callgrind=0
cg_frames=600
scenes=()
while [ $# -gt 0 ]; do
    case "$1" in
        --cpus) cpus="$2"; shift 2 ;;
        --repeat) repeat="$2"; shift 2 ;;
        --frames) frames="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        --callgrind) callgrind=1; shift ;;
        --callgrind-frames) cg_frames="$2"; shift 2 ;;
        -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
        -*) echo "run_headless.sh: unknown option $1" >&2; exit 2 ;;
        *) scenes+=("$1"); shift ;;
    esac
done
[ ${#scenes[@]} -gt 0 ] || scenes=("Bench 40" "Bench 400" "Bench 4000")
game="$build/ballgame"
[ -x "$game" ] || { echo "run_headless.sh: no $game (tools/build release)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "run_headless.sh: GNU time is missing (apt-get install time)" >&2; exit 1; }
[ "$callgrind" = 0 ] || command -v valgrind >/dev/null ||
    { echo "run_headless.sh: valgrind is missing (apt-get install valgrind)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# The game's command line for a scene and a frame count, into "run"; with a third argument
# "bare", without the input.
command_for() {
    run=("$game" --headless --assets "$root/assets" --scenes "$root/bench/scenes" --scene "$1"
         --frames "$2" --data-dir "$work/data")
    [ "${3:-}" = bare ] || run+=(--input "$root/bench/bench_input.txt")
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Prints "wall_ms rss_kib" of one pinned run.
timed_run() {
    local start end
    command_for "$@"
    start=$EPOCHREALTIME
    taskset -c "$cpus" /usr/bin/time -v -o "$work/time.txt" "${run[@]}" >/dev/null 2>"$work/err.txt" ||
        { cat "$work/err.txt" >&2; exit 1; }
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" -F': ' '/Maximum resident set size/ { printf "%.3f %d\n", (e - s) * 1000, $2 }' "$work/time.txt"
}

# Prints the instructions of one run under callgrind.
instructions() {
    command_for "$@"
    taskset -c "$cpus" valgrind --tool=callgrind --callgrind-out-file=/dev/null "${run[@]}" \
        >/dev/null 2>"$work/cg.txt" ||
        { cat "$work/cg.txt" >&2; exit 1; }
    awk '/Collected :/ { print $NF }' "$work/cg.txt"
}

if [ "$callgrind" = 1 ]; then
    printf '| scene | instructions to the first frame | per frame (%s frames, start-up off) |\n|---|---|---|\n' "$cg_frames"
    for scene in "${scenes[@]}"; do
        start=$(instructions "$scene" 1 bare)
        one=$(instructions "$scene" 1)
        many=$(instructions "$scene" "$cg_frames")
        awk -v s="$scene" -v start="$start" -v one="$one" -v many="$many" -v n="$cg_frames" \
            'BEGIN { printf "| %s | %d | %.0f |\n", s, start, (many - one) / (n - 1) }'
    done
    exit 0
fi

# Start-up is a 1-frame run without the input file (reading its 6000 lines takes a while);
# the cost per frame takes off a 1-frame run with it.
printf '| scene | start-up to first frame, ms | %s frames, ms | us per frame (start-up off) | peak RSS, MiB |\n|---|---|---|---|---|\n' "$frames"
for scene in "${scenes[@]}"; do
    : >"$work/start.txt"
    : >"$work/one.txt"
    : >"$work/many.txt"
    for _ in $(seq "$repeat"); do
        timed_run "$scene" 1 bare >>"$work/start.txt"
        timed_run "$scene" 1 >>"$work/one.txt"
        timed_run "$scene" "$frames" >>"$work/many.txt"
    done
    start=$(cut -d' ' -f1 "$work/start.txt" | median)
    one=$(cut -d' ' -f1 "$work/one.txt" | median)
    many=$(cut -d' ' -f1 "$work/many.txt" | median)
    rss=$(cut -d' ' -f2 "$work/many.txt" | median)
    awk -v s="$scene" -v start="$start" -v one="$one" -v many="$many" -v rss="$rss" -v n="$frames" \
        'BEGIN { printf "| %s | %.1f | %.0f | %.1f | %.1f |\n", s, start, many, (many - one) * 1000 / (n - 1), rss / 1024 }'
done
