#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest: first the ordinary
# build, then the browser build (the site in build/web/site and its tests), then the whole suite
# again under AddressSanitizer/UndefinedBehaviorSanitizer, then bounded fuzz runs of the
# text-to-number conversions and of checked arithmetic and arrays, side by side (TABULO_FUZZ_SECONDS
# each, 60 by default).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --workflow --preset default
cmake --workflow --preset web
cmake --workflow --preset asan
cmake --preset fuzz -DTABULO_FUZZ_SECONDS="${TABULO_FUZZ_SECONDS:-60}" >/dev/null
cmake --build --preset fuzz
ctest --preset fuzz
