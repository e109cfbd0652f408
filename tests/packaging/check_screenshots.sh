#!/bin/sh
# The README's screenshots are what docs/screenshots.script draws now.
#   check_screenshots.sh TOLVANE SOURCE_DIR
set -eu
tolvane=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$out" && "$tolvane" --headless --script "$src/docs/screenshots.script" >/dev/null)
status=0
for shot in "$out"/*.png; do
  name=$(basename "$shot")
  if ! cmp -s "$shot" "$src/docs/images/$name"; then
    echo "docs/images/$name is out of date: run make screenshots" >&2
    status=1
  fi
done
[ "$(ls "$out" | wc -l)" -eq "$(ls "$src/docs/images" | wc -l)" ] || {
  echo "docs/images holds other pictures than the script draws" >&2
  status=1
}
exit $status
