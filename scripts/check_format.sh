#!/bin/sh
# Fails, naming each place, when a C++ file of the tree is not laid out as
# .clang-format says; `clang-format -i FILE` mends one.
set -eu
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files '*.cpp' '*.h')
else
  files=$(find . -path ./build -prune -o -path './build-*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
echo "$files" | xargs clang-format --dry-run --Werror
