#!/usr/bin/env bash
# Puts each fault of scripts/mutants.txt alone into a scratch copy of the tree, rebuilds, runs the
# suite, and reports which faults no test caught. A fault whose text no longer occurs exactly once
# in its file is reported as stale (the table needs updating), not as caught or survived.
#
# Usage: scripts/mutants.sh [-j WORKERS] [-t TEST_JOBS] [-l] [FAULT_ID...]
#   -j  scratch copies built and tested side by side (default 2)
#   -t  ctest jobs inside each copy (default 2)
#   -l  list the faults and whether each still applies, build nothing
#   FAULT_ID  only these faults (default: all)
# Exit status: 0 when every fault was caught, 1 when one survived or is stale, 2 on misuse.
# The copies live under a fresh mktemp directory, removed at the end (TABULO_MUTANTS_KEEP=1 keeps it).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
table=scripts/mutants.txt
workers=2 test_jobs=2 list_only=0
while getopts "j:t:l" opt; do
    case $opt in
        j) workers=$OPTARG ;;
        t) test_jobs=$OPTARG ;;
        l) list_only=1 ;;
        *) sed -n '2,12p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
wanted=("$@")

# ---- the table ------------------------------------------------------------------------------------
ids=() kinds=() files=() froms=() tos=() suites=()
add_fault() {
    [ -n "${id:-}" ] || return 0
    [ -n "$file" ] && [ -n "$from" ] || { echo "$table: fault $id lacks a file or a from line" >&2; exit 2; }
    if [ -z "$suite" ]; then
        case $file in
            runtime/web/*) suite=web ;;
            runtime/qt/*) suite=desktop ;;
            *) suite=both ;;
        esac
    fi
    ids+=("$id") kinds+=("$kind") files+=("$file") froms+=("$from") tos+=("$to") suites+=("$suite")
}
id="" kind="" file="" from="" to="" suite=""
while IFS= read -r line || [ -n "$line" ]; do
    case $line in '' | '#'*) continue ;; esac
    read -r key rest <<<"$line"
    case $key in
        fault) add_fault; read -r id kind <<<"$rest"; file="" from="" to="" suite="" ;;
        file) file=$rest ;;
        from) from=$rest ;;
        to) to=$rest ;;
        suite) suite=$rest ;;
        *) echo "$table: unknown line: $line" >&2; exit 2 ;;
    esac
done <"$table"
add_fault

chosen=()
for i in "${!ids[@]}"; do
    if [ ${#wanted[@]} -eq 0 ] || [[ " ${wanted[*]} " == *" ${ids[$i]} "* ]]; then chosen+=("$i"); fi
done
[ ${#chosen[@]} -gt 0 ] || { echo "no fault of that name in $table" >&2; exit 2; }

# occurrences FILE TEXT: how often TEXT occurs in FILE, as a fixed string.
occurrences() { FROM=$2 perl -0ne 'BEGIN { $f = $ENV{FROM} } $n = () = /\Q$f\E/g; print $n' "$1"; }

if [ $list_only = 1 ]; then
    for i in "${chosen[@]}"; do
        n=$(occurrences "${files[$i]}" "${froms[$i]}" 2>/dev/null || echo 0)
        state=applies
        [ "$n" = 1 ] || state="STALE (found $n times)"
        printf '%-36s %-20s %-8s %-30s %s\n' "${ids[$i]}" "${kinds[$i]}" "${suites[$i]}" "${files[$i]}" "$state"
    done
    exit 0
fi

# ---- the scratch copies ---------------------------------------------------------------------------
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tabulo-mutants.XXXXXX")
cleanup() { [ "${TABULO_MUTANTS_KEEP:-0}" = 1 ] || rm -rf "$scratch"; }
trap cleanup EXIT
mkdir -p "$scratch/results"
echo "== mutants: ${#chosen[@]} faults, $workers copies, scratch in $scratch"

# The tree as it is now, committed or not, without build trees and ignored files.
copy_tree() {
    mkdir -p "$1"
    git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$1"
    # The browser tests' npm packages, as installed for the tree itself.
    if [ -d node_modules ]; then ln -s "$top/node_modules" "$1/node_modules"; fi
}

# configure COPY PRESET: the build of one preset in a copy, configured once.
configure() {
    local copy=$1 preset=$2
    [ -f "$copy/build/$preset/build.ninja" ] && return 0
    (cd "$copy" && cmake --preset "$preset" -DTABULO_BUILD_BENCHMARKS=OFF >"$copy/configure-$preset.log" 2>&1)
}

# first_failed LOG: the first test a ctest log lists as failed.
first_failed() {
    sed -n '/The following tests FAILED:/{n;p;q}' "$1" |
        sed -E 's/^[[:space:]]*[0-9]+ - //; s/ \((Failed|Timeout|SEGFAULT|Subprocess aborted|Exception|Not Run)\)$//'
}

# judge COPY PRESET: builds and runs that build's suite; prints "caught TEST", "survived" or
# "no-build". The quick offscreen tests run first, so a fault they catch is named by one of them;
# the rest (display servers, a screen reader, browsers) only when those pass. A test of the rest
# that fails is run again alone: a fault is only caught by what fails twice, not by a check that
# is slow to settle on a loaded machine.
judge() {
    local copy=$1 preset=$2 log=$1/last-$2.log first
    configure "$copy" "$preset" || { echo "no-build"; return; }
    if ! cmake --build "$copy/build/$preset" -j "$test_jobs" >"$log" 2>&1; then
        echo "no-build"
        return
    fi
    if ! (cd "$copy" && ctest --preset "$preset" -j "$test_jobs" --stop-on-failure --output-on-failure \
              -L 'gui|core' >"$log" 2>&1); then
        first=$(first_failed "$log")
        if [ -n "$first" ]; then
            echo "caught $first"
            return
        fi
    fi
    if (cd "$copy" && ctest --preset "$preset" -j "$test_jobs" --stop-on-failure --output-on-failure \
            -LE 'gui|core|bench' >"$log" 2>&1); then
        echo "survived"
        return
    fi
    first=$(first_failed "$log")
    if [ -n "$first" ] && ! (cd "$copy" && ctest --preset "$preset" --output-on-failure \
                                 -R "^$(printf '%s' "$first" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$" \
                                 >"$log.again" 2>&1); then
        echo "caught $first"
        return
    fi
    echo "survived (${first:-a test} failed once, then passed)"
}

worker() {
    local w=$1 copy=$scratch/copy$1 k=0 i
    copy_tree "$copy"
    for i in "${chosen[@]}"; do
        k=$((k + 1))
        [ $(((k - 1) % workers)) = "$w" ] || continue
        local id=${ids[$i]} file=$copy/${files[$i]} result
        local n
        n=$(occurrences "$file" "${froms[$i]}" 2>/dev/null || echo 0)
        if [ "$n" != 1 ]; then
            echo "stale (found $n times)" >"$scratch/results/$id"
            continue
        fi
        cp "$file" "$file.unmutated"
        FROM=${froms[$i]} TO=${tos[$i]} perl -0pi -e 'BEGIN { $f = $ENV{FROM}; $t = $ENV{TO} } s/\Q$f\E/$t/' "$file"
        case ${suites[$i]} in
            desktop) result=$(judge "$copy" default) ;;
            web) result=$(judge "$copy" web) ;;
            both)
                result=$(judge "$copy" default)
                if [ "$result" = survived ]; then result=$(judge "$copy" web); fi
                ;;
        esac
        [ "$result" = no-build ] && cp "$copy/last-"*.log "$scratch/results/$id.log" 2>/dev/null || true
        [ "$result" = survived ] && cp "$copy/last-"*.log "$scratch/results/$id.log" 2>/dev/null || true
        echo "$result" >"$scratch/results/$id"
        # A plain copy, newer than the objects built from the fault, so the next build rebuilds it.
        cp "$file.unmutated" "$file"
        rm "$file.unmutated"
        echo "   $id: $result"
    done
}

began=$SECONDS
for ((w = 0; w < workers; ++w)); do worker "$w" & done
wait

# ---- the report -----------------------------------------------------------------------------------
survived=0 stale=0 caught=0
echo
printf '%-36s %-20s %s\n' FAULT KIND RESULT
for i in "${chosen[@]}"; do
    id=${ids[$i]}
    result=$(cat "$scratch/results/$id" 2>/dev/null || echo "not run")
    printf '%-36s %-20s %s\n' "$id" "${kinds[$i]}" "$result"
    case $result in
        caught*) caught=$((caught + 1)) ;;
        stale*) stale=$((stale + 1)) ;;
        *) survived=$((survived + 1)) ;;
    esac
done
echo
echo "== mutants: $caught caught, $survived not caught, $stale stale, in $((SECONDS - began)) s"
if [ $((survived + stale)) -gt 0 ]; then
    [ "${TABULO_MUTANTS_KEEP:-0}" = 1 ] && echo "logs of faults not caught: $scratch/results/"
    exit 1
fi
