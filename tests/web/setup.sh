#!/bin/sh
# Installs what the browser tests need beyond the build: Debian's chromium.
set -eu
if command -v chromium >/dev/null 2>&1; then exit 0; fi
exec sh "$(dirname "$0")/../../scripts/install_packages.sh" chromium
