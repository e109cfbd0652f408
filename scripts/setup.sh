#!/bin/sh
# Installs the Debian packages the build and the tests need, if any is missing.
set -eu
packages="cmake make g++ clang libclang-rt-14-dev pkg-config libsdl2-dev libfreetype-dev fonts-wine zlib1g-dev libpng-dev libgtest-dev nlohmann-json3-dev xvfb xauth"
missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
