#!/bin/sh
# Prints the benchmark table for a release build: bench/run.sh BUILD_DIR.
# The desktop figures run under a virtual X server of their own, with the
# programs the desktop window is compared with: xcalc, a Tk window and a
# GTK3 dialog. The screen is large enough for the window at scale 2.
set -eu
build="${1:?usage: bench/run.sh BUILD_DIR}"
sh "$(dirname "$0")/../scripts/install_packages.sh" xvfb xauth valgrind binutils x11-apps python3-tk zenity
exec xvfb-run -a -s "-screen 0 1600x1200x24" "$build/bench/bench_driver" "$build"
