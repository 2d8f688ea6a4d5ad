#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest, in stages:
#   default  the ordinary build and the whole suite
#   web      the browser build (the site in build/web/site) and its tests in chromium, Firefox ESR
#            and WebKitGTK
#   asan     the whole suite again under AddressSanitizer/UndefinedBehaviorSanitizer
#   fuzz     bounded fuzz runs of the text-to-number conversions and of checked arithmetic and
#            arrays, side by side (TABULO_FUZZ_SECONDS each, 60 by default)
# TABULO_STAGES picks stages, in order (default: all of them), e.g. TABULO_STAGES=default ./test.sh
set -euo pipefail
cd "$(dirname "$0")"
all_stages="default web asan fuzz"
read -ra stages <<<"${TABULO_STAGES:-$all_stages}"
[ ${#stages[@]} -gt 0 ] || { echo "TABULO_STAGES names no stage; choose from: $all_stages" >&2; exit 2; }
sections=(run package test)
for stage in "${stages[@]}"; do
    case " $all_stages " in
        *" $stage "*) ;;
        *) echo "Unknown stage '$stage' in TABULO_STAGES; choose from: $all_stages" >&2; exit 2 ;;
    esac
    case $stage in web | fuzz) sections+=("$stage") ;; esac
done
scripts/install-deps.sh "${sections[@]}"

echo "== test.sh: installed what was missing in $SECONDS s"
for stage in "${stages[@]}"; do
    echo "== test.sh: stage $stage"
    begun=$SECONDS
    case $stage in
        default) cmake --workflow --preset default ;;
        web) cmake --workflow --preset web ;;
        asan) cmake --workflow --preset asan ;;
        fuzz)
            cmake --preset fuzz -DTABULO_FUZZ_SECONDS="${TABULO_FUZZ_SECONDS:-60}" >/dev/null
            cmake --build --preset fuzz
            ctest --preset fuzz
            ;;
    esac
    echo "== test.sh: stage $stage passed in $((SECONDS - begun)) s"
done
