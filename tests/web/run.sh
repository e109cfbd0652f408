#!/bin/sh
# The browser tests, run by `make test`: the page in headless Chromium against
# the script runner, given a native build folder that has built tolvane and
# the page's folder that `make web-page` filled:
#   tests/web/run.sh BUILD PAGE
# Skipped, and said so, when no chromium is on PATH (or in CHROMIUM).
set -eu
build=${1:?usage: run.sh BUILD PAGE}
web=${2:?usage: run.sh BUILD PAGE}
cd "$(dirname "$0")/../.."
chromium=${CHROMIUM:-$(command -v chromium || true)}
if [ -z "$chromium" ]; then
  echo "SKIPPED: the browser tests, no chromium found (apt-get install chromium, or set CHROMIUM)"
  exit 0
fi
cd tests/web
[ -d node_modules/playwright-core ] && [ -d node_modules/axe-core ] || npm ci --no-audit --no-fund --silent
TOLVANE_BIN="$(cd ../.. && realpath "$build/tolvane")" TOLVANE_WEB="$(cd ../.. && realpath "$web")" CHROMIUM="$chromium" \
  node --test
