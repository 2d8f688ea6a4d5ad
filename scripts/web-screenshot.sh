#!/usr/bin/env bash
# Remakes the browser build's screenshots in docs/screenshots/ from the built site (build/web/site,
# made by `cmake --workflow --preset web`): Tabulo1 after Generate and Duplicate, light and dark, and
# in Firefox ESR and WebKitGTK; Rollcard4 with its report.
# Any other picture: node scripts/web-screenshot.mjs PROGRAM OUT.png [--dark] [--scale N] [--click NAME]...
set -euo pipefail
cd "$(dirname "$0")/.."
export TABULO_WEB_SITE=${TABULO_WEB_SITE:-build/web/site}
[ -f "$TABULO_WEB_SITE/Tabulo1.html" ] || { echo "no site in $TABULO_WEB_SITE: run cmake --workflow --preset web" >&2; exit 1; }
scripts/install-deps.sh run test web
shots=docs/screenshots
node scripts/web-screenshot.mjs Tabulo1 "$shots/web-Tabulo1.png" --click cmdGenerate --click cmdDuplicate
node scripts/web-screenshot.mjs Tabulo1 "$shots/web-Tabulo1-dark.png" --dark --click cmdGenerate --click cmdDuplicate
node scripts/web-screenshot.mjs Rollcard4 "$shots/web-Rollcard4.png" --click cmdGenerateRollcards
for engine in firefox webkit; do
    node scripts/web-screenshot.mjs Tabulo1 "$shots/web-Tabulo1-$engine.png" --engine $engine --click cmdGenerate --click cmdDuplicate
done
echo "Wrote $shots/web-Tabulo1.png, $shots/web-Tabulo1-dark.png, $shots/web-Rollcard4.png," \
    "$shots/web-Tabulo1-firefox.png, $shots/web-Tabulo1-webkit.png"
