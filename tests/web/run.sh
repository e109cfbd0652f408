#!/bin/sh
# The browser tests, run by `make test`: the page in headless Chromium against
# the script runner. Skipped, and said so, when no chromium is on PATH (or in
# CHROMIUM).
set -eu
build=${1:-build}
cd "$(dirname "$0")/../.."
chromium=${CHROMIUM:-$(command -v chromium || true)}
if [ -z "$chromium" ]; then
  echo "web tests: SKIPPED, no chromium found (apt-get install chromium, or set CHROMIUM)"
  exit 0
fi
web=$build/web-page
make --no-print-directory web BUILD="$build" WEB="$web" >/dev/null
cmake --build "$build" --target tolvane >/dev/null
cd tests/web
[ -d node_modules/playwright-core ] && [ -d node_modules/axe-core ] || npm ci --no-audit --no-fund --silent
TOLVANE_BIN="$(cd ../.. && realpath "$build/tolvane")" TOLVANE_WEB="$(cd ../.. && realpath "$web")" CHROMIUM="$chromium" \
  node --test
