#!/usr/bin/env bash
# Runs the fuzz target with the arguments given and keeps libFuzzer's progress lines in a log; prints
# the final statistics (how many inputs were tried), or on a finding the end of the log.
# Usage: run-fuzz.sh LOG FUZZ-TARGET [LIBFUZZER-ARGS...]
set -uo pipefail
log=$1
shift
status=0
"$@" >"$log" 2>&1 || status=$?
if [ "$status" -eq 0 ]; then
    grep -E '^(Done |stat::)' "$log"
else
    tail -n 60 "$log"
    echo "the fuzz run failed with status $status; full log: $log"
fi
exit "$status"
