#!/usr/bin/env bash
# Start-up of each program against the bare Qt baseline on a private X server (Xvfb): the programs
# are started one after another in turn, round after round, and each start is timed from the fork
# to the first paint of its window; its peak resident memory is read once that frame is up.
# Prints the medians and their ratios to the baseline as a Markdown table.
#
# Usage: bench/startup.sh [-r ROUNDS] [-w WARM-UP ROUNDS] [-s SETTLE-MS] [-b BUILD-DIR] [-e NAME=VALUE]... [PROGRAM...]
#   PROGRAM is a built program's name, or the path of any program that opens one window.
#   -e sets a variable for every start, e.g. -e XDG_CURRENT_DESKTOP=GNOME to start them as on GNOME.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")

rounds=30 warmup=3 settle=300 build="$root/build/default" env_args=()
while getopts "r:w:s:b:e:" opt; do
    case $opt in
    r) rounds=$OPTARG ;;
    w) warmup=$OPTARG ;;
    s) settle=$OPTARG ;;
    b) build=$(realpath "$OPTARG") ;;
    e) env_args+=("$OPTARG") ;;
    *) sed -n '2,10p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

# The measuring runs on an X server and session bus of its own, so nothing else draws meanwhile.
if [ -z "${TABULO_STARTUP_INNER:-}" ]; then
    export TABULO_STARTUP_INNER=1
    args=(-r "$rounds" -w "$warmup" -s "$settle" -b "$build")
    for e in ${env_args[@]+"${env_args[@]}"}; do args+=(-e "$e"); done
    exec "$root/tests/e2e/run-under-xvfb.sh" "$0" "${args[@]}" "$@"
fi

# A desktop session has a private runtime folder; without one Qt warns at every start.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
probe="$build/bench/tabulo_first_paint"
[ -x "$probe" ] || { echo "build first: $probe is missing" >&2; exit 1; }
names=(Baseline) paths=("$build/bench/tabulo_baseline") args=("")
[ $# -gt 0 ] || mapfile -t programs < <(awk '/^[A-Za-z]/ {print $1}' "$root/programs.txt")
[ $# -gt 0 ] || set -- "${programs[@]}"
for program in "$@"; do
    if [ -x "$build/$program/$program" ]; then
        names+=("$program") paths+=("$build/$program/$program") args+=("")
    elif [[ $program == */* && -x $program ]]; then
        names+=("$(basename "$program")") paths+=("$(realpath "$program")") args+=("")
    else
        echo "($program is not built; left out)" >&2
    fi
done
# Rollcard4's window has 2.6 times the area of the others; the same bare window at its size shows
# what that alone costs.
if [[ " ${names[*]} " == *" Rollcard4 "* ]]; then
    names+=("Baseline-668x503") paths+=("$build/bench/tabulo_baseline") args+=("668x503")
fi

out=$(mktemp -d)
trap 'rm -rf "$out" "$XDG_RUNTIME_DIR"' EXIT
n=${#names[@]}
for round in $(seq 1 $((warmup + rounds))); do
    # Each round starts with the next program, so no program always follows the same one.
    for k in $(seq 0 $((n - 1))); do
        i=$(((k + round) % n))
        line=$(env ${env_args[@]+"${env_args[@]}"} "$probe" --settle "$settle" -- "${paths[$i]}" ${args[$i]}) ||
            { echo "start of ${names[$i]} failed" >&2; exit 1; }
        [ "$round" -le "$warmup" ] && continue
        paint=$(sed -n 's/.*first_paint_ms=\([0-9.]*\).*/\1/p' <<<"$line")
        cpu=$(sed -n 's/.*cpu_ms=\([0-9.]*\).*/\1/p' <<<"$line")
        rss=$(sed -n 's/.*peak_rss_kb=\([0-9]*\).*/\1/p' <<<"$line")
        echo "$paint" >>"$out/${names[$i]}.paint"
        echo "$cpu" >>"$out/${names[$i]}.cpu"
        echo "$rss" >>"$out/${names[$i]}.rss"
    done
done

# median FILE: the middle value (the mean of the two middle ones for an even count).
median() { sort -n "$1" | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
# quartiles FILE: the 25th and 75th percentiles, nearest rank.
quartiles() { sort -n "$1" | awk '{v[NR]=$1} END {a=int(NR/4+0.999); b=int(NR*3/4+0.999); printf "%.1f-%.1f\n", v[a], v[b]}'; }

base_paint=$(median "$out/Baseline.paint")
base_cpu=$(median "$out/Baseline.cpu")
base_rss=$(median "$out/Baseline.rss")
echo "Rounds: $rounds (after $warmup warm-up), settle ${settle} ms${env_args:+, environment: ${env_args[*]}}"
echo
echo "| Program | First paint, median ms | (25-75 %) | Ratio | CPU to first paint, ms | Ratio | Peak RSS, MiB | Ratio |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|"
for name in "${names[@]}"; do
    paint=$(median "$out/$name.paint") cpu=$(median "$out/$name.cpu") rss=$(median "$out/$name.rss")
    awk -v n="$name" -v p="$paint" -v q="$(quartiles "$out/$name.paint")" -v c="$cpu" -v r="$rss" \
        -v bp="$base_paint" -v bc="$base_cpu" -v br="$base_rss" \
        'BEGIN {printf "| %s | %.1f | %s | %.2fx | %.1f | %.2fx | %.1f | %.2fx |\n", n, p, q, p / bp, c, c / bc, r / 1024, r / br}'
done
