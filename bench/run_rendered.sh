#!/usr/bin/env bash
# Rendered frames as a player's window has them: real windows under one Xvfb at 1280x720 on
# Mesa's software rasteriser, pinned to a few cores, the game beside a program that only clears
# and swaps (the floor). CPU per frame is the whole process's user+sys time of an N-frame run
# less that of a 1-frame run, over N-1 frames (start-up and exit drop out). The floor runs
# beside every case, in turn with it, and each repeat gives the case's ratio to the floor of
# that moment; medians over the repeats (the machine is shared: read the ratios).
#
#   bench/run_rendered.sh [--cpus 2,3] [--repeat 3] [--frames 600] [--build build/release]
#                         [--scale S] [SCENE ...]
#
# Scenes default to "Bench Empty", "Bench 40", "Bench 400", "Bench 4000" and "Level 30"; the
# benchmark scenes run the benchmark input. The case "fill" is the floor program drawing one
# full-screen triangle of a constant colour too: the least a pass over every pixel costs.
# Needs Xvfb (xvfb) and GNU time (time).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cpus=2,3
repeat=3
frames=600
build="$root/build/release"
scale=""
scenes=()
while [ $# -gt 0 ]; do
    case "$1" in
        --cpus) cpus="$2"; shift 2 ;;
        --repeat) repeat="$2"; shift 2 ;;
        --frames) frames="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        --scale) scale="$2"; shift 2 ;;
        -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
        -*) echo "run_rendered.sh: unknown option $1" >&2; exit 2 ;;
        *) scenes+=("$1"); shift ;;
    esac
done
[ ${#scenes[@]} -gt 0 ] || scenes=("Bench Empty" "Bench 40" "Bench 400" "Bench 4000" "Level 30")
game="$build/ballgame"
floor="$build/ballgame_clear_swap"
for exe in "$game" "$floor"; do
    [ -x "$exe" ] || { echo "run_rendered.sh: no $exe (tools/build release)" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "run_rendered.sh: GNU time is missing (apt-get install time)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "run_rendered.sh: Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }

work="$(mktemp -d)"
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy vblank_mode=0
# As many drawing threads as pinned cores, for the game and the floor alike.
export LP_NUM_THREADS=$(($(tr -cd , <<<"$cpus" | wc -c) + 1))

# "run" for a case ("floor" or a scene) and a frame count.
command_for() {
    case "$1" in
        floor) run=("$floor" "$2" 1280 720); return ;;
        fill) run=("$floor" "$2" 1280 720 --fill); return ;;
    esac
    run=("$game" --assets "$root/assets" --scenes "$root/bench/scenes" --scene "$1"
         --frames "$2" --data-dir "$work/data" --width 1280 --height 720)
    [ -z "$scale" ] || run+=(--render-scale "$scale")
    case "$1" in Bench\ [0-9]*) run+=(--input "$root/bench/bench_input.txt") ;; esac
}

# Milliseconds of user+sys CPU of one pinned run.
cpu_ms() {
    command_for "$@"
    rm -rf "$work/data"
    /usr/bin/time -f "%U %S" -o "$work/time" taskset -c "$cpus" "${run[@]}" >"$work/out" 2>&1 ||
        { echo "run_rendered.sh: failed: ${run[*]}" >&2; cat "$work/out" >&2; exit 1; }
    awk '{ printf "%.0f\n", ($1 + $2) * 1000 }' "$work/time"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# CPU ms per frame of one N-frame and one 1-frame run, and the 1-frame run's ms. The floor's
# frames are so cheap that it runs ten times as many, for GNU time's 10 ms steps.
per_frame() {
    local one many n=$frames
    [ "$1" != floor ] || n=$((frames * 10))
    one=$(cpu_ms "$1" 1)
    many=$(cpu_ms "$1" "$n")
    echo "$(awk -v a="$many" -v b="$one" -v n="$n" 'BEGIN { printf "%.3f\n", (a - b) / (n - 1) }') $one"
}

printf '%-12s %14s %12s %14s %8s\n' case "1-frame CPU ms" "ms/frame" "floor ms/frame" "x floor"
for c in "${scenes[@]}"; do
    starts=() per=() floors=() ratios=()
    for _ in $(seq "$repeat"); do
        read -r f _ < <(per_frame floor)
        read -r p one < <(per_frame "$c")
        floors+=("$f") per+=("$p") starts+=("$one")
        ratios+=("$(awk -v a="$p" -v b="$f" 'BEGIN { printf "%.3f\n", a / b }')")
    done
    printf '%-12s %14s %12.2f %14.2f %8.2f\n' "$c" "$(printf '%s\n' "${starts[@]}" | median)" \
        "$(printf '%s\n' "${per[@]}" | median)" "$(printf '%s\n' "${floors[@]}" | median)" \
        "$(printf '%s\n' "${ratios[@]}" | median)"
done
