#!/bin/sh
# Prints the benchmark table for a release build:
#   bench/run.sh BUILD_DIR [WINDOWS_BUILD_DIR]
# The desktop figures run under a virtual X server of their own, with the
# programs the desktop window is compared with: xcalc, a Tk window and a
# GTK3 dialog. The screen is large enough for the window at scale 2.
# Then, when the Windows build (default build-windows/) holds tolvane.exe
# and the bench's Win32 floor, the Windows window is measured under Wine
# (bench/windows/wine_bench.sh). Last, where chromium is found, the page:
# its first frame on a slow mobile link against a floor page, and its
# files' sizes (bench/web_first_paint.js).
set -eu
build="${1:?usage: bench/run.sh BUILD_DIR [WINDOWS_BUILD_DIR]}"
here=$(dirname "$0")
windows="${2:-$here/../build-windows}"
sh "$here/../scripts/install_packages.sh" xvfb xauth valgrind binutils x11-apps python3-tk zenity
status=0
xvfb-run -a -s "-screen 0 1600x1200x24" "$build/bench/bench_driver" "$build" || status=$?
if [ -f "$windows/tolvane.exe" ] && [ -f "$windows/bench/windows/floor_win32.exe" ]; then
  sh "$here/windows/wine_bench.sh" "$windows" || status=$?
else
  echo "bench/run.sh: no tolvane.exe and bench/windows/floor_win32.exe in $windows (make bench builds them);" \
    "the Windows figures are left out" >&2
fi
chromium=${CHROMIUM:-$(command -v chromium || true)}
if [ -z "$chromium" ]; then
  echo "bench/run.sh: no chromium found (apt-get install chromium, or set CHROMIUM); the page's figures are left out" >&2
  exit "$status"
fi
root=$(cd "$here/.." && pwd)
build=$(realpath "$build")
make --no-print-directory -C "$root" web BUILD="$build" WEB="$build/web-page" >/dev/null
if [ ! -d "$root/tests/web/node_modules/playwright-core" ]; then
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --silent)
fi
CHROMIUM="$chromium" node "$root/bench/web_first_paint.js" "$build/web-page" 9 || status=$?
exit "$status"
