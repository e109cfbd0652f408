#!/bin/sh
# Prints the benchmark table for a release build: bench/run.sh BUILD_DIR.
# The SDL figures run under a virtual X server of their own.
set -eu
build="${1:?usage: bench/run.sh BUILD_DIR}"
for tool in xvfb-run valgrind strip; do
    command -v "$tool" >/dev/null || { echo "bench: $tool is needed" >&2; exit 1; }
done
exec xvfb-run -a -s "-screen 0 800x600x24" "$build/bench/bench_driver" "$build"
