#!/bin/sh
# Runs a command with TMPDIR a fresh, empty folder, and fails when the command
# leaves anything in it: every test cleans up after itself.
#   in_empty_tmpdir.sh COMMAND [ARGS...]
set -u
tmp=$(mktemp -d)
status=0
TMPDIR=$tmp "$@" || status=$?
left=$(cd "$tmp" && find . -mindepth 1 | sort)
rm -rf "$tmp"
if [ -n "$left" ]; then
  echo "Left behind in TMPDIR:" >&2
  echo "$left" >&2
  [ "$status" -eq 0 ] && status=1
fi
exit "$status"
