#!/bin/sh
# Runs one fuzz target for a bounded time from a copy of its committed
# corpus, and prints the executions it made:
#   run_fuzz.sh TARGET CORPUS_DIR SECONDS
# Any crash, leak, sanitizer report, slow input or memory blow-up fails it;
# the input that did it is kept in the folder the report names.
set -u
target="$1"
corpus="$2"
seconds="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$corpus" "$work/corpus"
mkdir -p "$work/artifacts"
log="$work/log"
ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" >"$log" 2>&1
status=$?
runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
echo "$(basename "$target"): ${runs:-0} executions in $seconds s, status $status"
if [ $status -ne 0 ]; then
  tail -60 "$log"
  keep="${TMPDIR:-/tmp}/tolvane-fuzz-crash-$(basename "$target")"
  rm -rf "$keep"
  cp -r "$work/artifacts" "$keep"
  echo "failing input kept in $keep"
  exit 1
fi
