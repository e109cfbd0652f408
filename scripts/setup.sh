#!/bin/sh
# Installs the Debian packages the build and the tests need, if any is missing.
set -eu
exec sh "$(dirname "$0")/install_packages.sh" cmake make g++ clang libclang-rt-14-dev pkg-config libsdl2-dev \
  libfreetype-dev fonts-wine zlib1g-dev libpng-dev libgtest-dev nlohmann-json3-dev xvfb xauth libxtst-dev
