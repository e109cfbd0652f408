#!/bin/sh
# Installs what the browser tests need beyond the build: Debian's chromium.
set -eu
if command -v chromium >/dev/null 2>&1; then exit 0; fi
echo "Installing: chromium"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq chromium
