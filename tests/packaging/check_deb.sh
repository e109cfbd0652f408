#!/bin/sh
# Makes the .deb as `make package` does, in a scratch folder, and checks
# that it declares every library the program loads: those it is linked
# with, found by dpkg-shlibdeps, and the two it opens itself at run time,
# SDL2 for its window and zlib for the PNGs of the script runner; and the
# C++ runtime only where the programs link it shared (the second word says
# which: the shipped build carries it, the sanitizer build does not).
#   check_deb.sh BUILD_DIR carried|shared
set -eu
build=$1
cxx_runtime=${2:?usage: check_deb.sh BUILD_DIR carried|shared}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check_deb: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1) || {
  cat "$scratch/cpack.log" >&2
  fail "cpack failed"
}
deb=$(ls "$scratch"/tolvane_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in 'libsdl2-2.0-0 (>= 2.0.12)' 'zlib1g (>= 1:1.2.9)' libc6; do
  echo ", $depends," | grep -qF " $needed" || fail "Depends lacks $needed: $depends"
done
# The programs carry the C++ runtime and libgcc themselves (linked in), or,
# in a build that links them shared, depend on them.
for runtime in libstdc++6 libgcc-s1; do
  if [ "$cxx_runtime" = carried ]; then
    echo ", $depends," | grep -qF " $runtime" && fail "Depends names $runtime, which the programs carry: $depends"
  else
    echo ", $depends," | grep -qF " $runtime" || fail "Depends lacks $runtime: $depends"
  fi
done
# What it holds: the program beside its help file, tolvane-calc, the Debian changelog.
files=$(dpkg-deb -c "$deb")
for path in ./usr/lib/tolvane/tolvane ./usr/lib/tolvane/TOLVANE.HLP ./usr/bin/tolvane-calc \
  ./usr/share/doc/tolvane/changelog.Debian.gz; do
  echo "$files" | grep -q " $path\( \|$\)" || fail "the package does not hold $path"
done
echo "check_deb: all good"
