#!/bin/sh
# Runs one step of a build or of the tests with its output added to a log,
# and prints one line for it: what it does, then its counts and its time.
# Only when the step fails is its output shown, without the progress lines
# (CMake's "[ 42%]" lines, ctest's Start and Passed lines), then the log's
# path.
#   quietly.sh LOG "what it does" COMMAND [ARG...]
# Counts come from what the step prints: ctest's summary ("100% tests
# passed, 0 tests failed out of N") and its skipped tests, node --test's
# "pass N" and "skipped N". A line of the step's that begins "SKIPPED:"
# is shown as well.
set -eu
log=$1
what=$2
shift 2
mkdir -p "$(dirname "$log")"
out=$(mktemp "${TMPDIR:-/tmp}/tolvane_step.XXXXXX")
trap 'rm -f "$out"' EXIT

# The step writes into the log as it goes, where `tail -f` can follow it.
printf '%s' "$what"
printf '\n== %s\n' "$what" >>"$log"
offset=$(($(wc -c <"$log") + 1))
start=$(date +%s)
status=0
"$@" >>"$log" 2>&1 </dev/null || status=$?
seconds=$(($(date +%s) - start))
tail -c "+$offset" "$log" >"$out"
printf '== %s: exit status %s, %s s\n' "$what" "$status" "$seconds" >>"$log"

if [ "$status" -ne 0 ]; then
  printf ': FAILED after %s s\n' "$seconds"
  grep -v -E '^\[ *[0-9]+%\] |^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$' "$out" |
    tail -n 200 >&2 || true
  echo "The whole log: $log" >&2
  exit 1
fi

counts=$(awk '
  /tests passed, [0-9]+ tests? failed out of [0-9]+/ { tests += $NF }
  /\(Skipped\)$/ { skipped++ }
  /^(#|ℹ) pass [0-9]+$/ { tests += $3 }
  /^(#|ℹ) skipped [0-9]+$/ { skipped += $3 }
  END {
    if (tests) printf "%d tests passed", tests - skipped
    if (skipped) printf ", %d skipped", skipped
  }' "$out")
if [ -n "$counts" ]; then
  printf ': %s, %s s\n' "$counts" "$seconds"
else
  printf ': %s s\n' "$seconds"
fi
grep '^SKIPPED:' "$out" | sed 's/^/  /' || true
