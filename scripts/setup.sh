#!/bin/sh
# Installs the Debian packages that are missing for one use of the tree:
#   setup.sh run     build and run the program: the compiler, CMake, SDL2,
#                    FreeType and zlib headers, the fonts
#   setup.sh build   the same, and what the tests and the sanitizer build
#                    compile against: clang, GoogleTest, nlohmann-json, libpng
#                    (the PNG tests' independent decoder), Xvfb and the XTest
#                    headers, and clang-format for the layout check
#   setup.sh test    the same, and the browser build and tests: Debian's
#                    WebAssembly toolchain, Chromium, Node.js and npm; and
#                    the Windows build and its tests: mingw-w64, Wine and
#                    GoogleTest's sources; openbox, a window manager for the
#                    desktop window's tests
#   setup.sh windows the cross-compiler for Windows (mingw-w64 with POSIX
#                    threads, its zlib) and msitools' wixl for the installer
set -eu
here=$(dirname "$0")
run="cmake make g++ pkg-config libsdl2-dev libfreetype-dev fonts-wine zlib1g-dev"
windows="g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wixl"
build="$run clang clang-format libclang-rt-14-dev libgtest-dev nlohmann-json3-dev libpng-dev xvfb xauth libxtst-dev"
case ${1:-build} in
  run) sh "$here/install_packages.sh" $run ;;
  build) sh "$here/install_packages.sh" $build ;;
  windows) sh "$here/install_packages.sh" $windows ;;
  test)
    sh "$here/install_packages.sh" $build
    # Node.js from elsewhere (with its own npm) serves as well as Debian's.
    if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
      sh "$here/install_packages.sh" nodejs npm
    fi
    sh "$here/../web/setup.sh"
    sh "$here/../tests/web/setup.sh"
    sh "$here/install_packages.sh" $windows googletest wine wine64
    # A window manager for the desktop window's tests of frames and full screen.
    sh "$here/install_packages.sh" openbox
    ;;
  *) echo "usage: setup.sh run|build|test|windows" >&2; exit 2 ;;
esac
