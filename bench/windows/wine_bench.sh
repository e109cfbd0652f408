#!/bin/sh
# Prints the Windows window's figures under Wine against its floor:
#   bench/windows/wine_bench.sh WINDOWS_BUILD [FLOOR_EXE]
# WINDOWS_BUILD holds tolvane.exe, the stripped copy of it that the zip and
# the installer hold (the one the target is for) and, from
# bench/windows/CMakeLists.txt, bench/windows/floor_win32.exe (FLOOR_EXE
# names a floor built elsewhere). Everything runs in a folder of the bench's
# own under TMPDIR: a virtual X server, one Wine prefix booted once and one
# wineserver kept running, neither of them timed; the driver
# (wine_bench.cpp, built here with the system's compiler) starts the
# programs in turn. RUNS (default 15) sets how many starts of each.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
windows=$(cd "${1:?usage: wine_bench.sh WINDOWS_BUILD [FLOOR_EXE]}" && pwd)
floor=${2:-$windows/bench/windows/floor_win32.exe}
runs=${RUNS:-15}

# The screen is 1024 x 768, where the largest whole scale that fits is 1:
# tolvane.exe, started without arguments as a double click starts it, then
# opens at the floor's 640 x 480.
shipped=$(ls "$windows"/packaging/windows/tolvane-*/tolvane.exe 2>/dev/null | tail -n 1)
if [ -z "${TOLVANE_IN_XVFB:-}" ]; then
  for f in "$windows/tolvane.exe" "${shipped:-the zip's tolvane.exe under $windows/packaging/windows}" "$floor"; do
    [ -f "$f" ] || { echo "wine_bench.sh: no $f" >&2; exit 1; }
  done
  sh "$here/../../scripts/install_packages.sh" xvfb xauth wine libx11-dev g++
  TOLVANE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" sh "$0" "$@"
fi

stage=$(mktemp -d "${TMPDIR:-/tmp}/tolvane_wine_bench_XXXXXX")
export WINEPREFIX="$stage/prefix" WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installer dialogs, no desktop menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export TMPDIR="$stage"
finish() {
  status=$?
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  rm -rf "$stage"
  exit "$status"
}
trap finish EXIT INT TERM

c++ -std=c++20 -O2 -Wall -Wextra -Wmissing-declarations -Wshadow -Werror -o "$stage/wine_bench" \
  "$here/wine_bench.cpp" -lX11
# The server first, kept running (it chdirs into the prefix), then the boot.
mkdir "$WINEPREFIX"
wineserver -p
wineboot -i >"$stage/wineboot.log" 2>&1

echo
echo "Wine: $(wine --version), screen 1024 x 768 x 24"
"$stage/wine_bench" "$runs" "$shipped" "$floor" "$windows/tolvane.exe"
