#!/bin/sh
# The Windows build's tests under Wine:
#   tests/windows/run.sh NATIVE_BUILD WINDOWS_BUILD [JOBS]
# One Wine prefix, booted once, and one wineserver kept running for the
# whole stage, both in a folder of the stage's own under TMPDIR, with a
# virtual X server for the window: first the suites cross-compiled for
# Windows (their ctest runs each test under Wine), then the native build's
# tests named wine_*, which start the Windows programs themselves and
# compare them with the Linux ones.
set -eu
native=$(cd "${1:?usage: run.sh NATIVE_BUILD WINDOWS_BUILD [JOBS]}" && pwd)
windows=$(cd "${2:?usage: run.sh NATIVE_BUILD WINDOWS_BUILD [JOBS]}" && pwd)
jobs=${3:-$(nproc)}

# The stage runs inside an X server of its own, for the window.
if [ -z "${TOLVANE_IN_XVFB:-}" ]; then
  TOLVANE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" sh "$0" "$@"
fi

stage=$(mktemp -d "${TMPDIR:-/tmp}/tolvane_wine_XXXXXX")
export WINEPREFIX="$stage/prefix" WINEDEBUG=-all WINEARCH=win64
# Wine takes the command line's bytes in the locale's encoding.
export LC_ALL=C.UTF-8
# No Mono or Gecko installer dialogs, no desktop menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine keeps its server's socket under TMPDIR: the stage's folder holds it.
export TMPDIR="$stage"
finish() {
  status=$?
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  rm -rf "$stage"
  exit "$status"
}
trap finish EXIT INT TERM

# Wine's first start takes seconds: once, here.
start=$(date +%s)
mkdir "$WINEPREFIX"
wineserver -p
wineboot -i >"$stage/wineboot.log" 2>&1
echo "  Wine prefix ready in $(($(date +%s) - start)) s"

cd "$windows"
ctest --output-on-failure --timeout 300 -j "$jobs" --no-tests=error
cd "$native"
TOLVANE_WINDOWS_BUILD="$windows" TOLVANE_WINDOWS_EXE="$windows/tolvane.exe" TOLVANE_LINUX_EXE="$native/tolvane" \
  ctest --output-on-failure --timeout 300 -j "$jobs" -R '^wine_' --no-tests=error
