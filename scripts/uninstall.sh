#!/bin/sh
# Removes what `make install` put under DESTDIR/PREFIX: the files that the
# build's install rules name (found by installing into a scratch folder),
# then the folders that only Tolvane uses.
#   uninstall.sh BUILD_DIR PREFIX [DESTDIR]
set -eu
build=$1
prefix=$2
destdir=${3:-}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
removed=0
for file in $(cd "$stage" && find . ! -type d | sed 's|^\.||'); do
  if [ -e "$destdir$file" ] || [ -L "$destdir$file" ]; then
    rm -f "$destdir$file"
    removed=$((removed + 1))
  fi
done
for dir in lib/tolvane share/doc/tolvane; do
  [ -d "$destdir$prefix/$dir" ] && rmdir "$destdir$prefix/$dir" 2>/dev/null || true
done
echo "Removed $removed files of Tolvane from $destdir$prefix"
