#!/bin/sh
# Installs Debian's WebAssembly toolchain for the browser build, if any part
# is missing: clang's wasm32-wasi target libraries and binaryen's wasm-opt.
set -eu
exec sh "$(dirname "$0")/../scripts/install_packages.sh" clang lld wasi-libc libc++-14-dev-wasm32 \
  libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 binaryen
