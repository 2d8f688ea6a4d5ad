#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest: first the ordinary
# build, then the whole suite again under AddressSanitizer/UndefinedBehaviorSanitizer, then a bounded
# fuzz run of the text-to-number conversions (TABULO_FUZZ_SECONDS, 60 by default).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --workflow --preset default
cmake --workflow --preset asan
cmake --preset fuzz -DTABULO_FUZZ_SECONDS="${TABULO_FUZZ_SECONDS:-60}" >/dev/null
cmake --build --preset fuzz
ctest --preset fuzz
