#!/bin/sh
# Runs a build step with its output in a log: one line says what is being
# done; only when the step fails are the log's last lines shown.
#   quietly.sh LOG "what it does" COMMAND [ARG...]
set -eu
log=$1
what=$2
shift 2
echo "$what"
mkdir -p "$(dirname "$log")"
if ! "$@" >>"$log" 2>&1; then
  echo "Failed; the last lines of $log:" >&2
  tail -n 40 "$log" >&2
  exit 1
fi
