#!/bin/sh
# Checks that each platform library uses only itself and the layers below
# it: every symbol an archive needs and does not define itself must be
# defined by a library it may use, or by none of the platform's.
# Arguments: a line per library, "name archive allowed-name...".
set -eu
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane_links.XXXXXX")
trap 'rm -rf "$work"' EXIT
# One library a line: the loops below set the arguments to a line's words.
printf '%s\n' "$@" > "$work/libraries"

# A library nm cannot read, or that defines nothing, fails the check: it
# would pass for want of anything to compare.
while read -r line; do
    set -- $line
    if ! nm -g --defined-only "$2" > "$work/$1.symbols" 2> "$work/errors" || ! nm -g -u "$2" > "$work/$1.undefined"; then
        echo "cannot read the symbols of $1 ($2):"
        cat "$work/errors"
        exit 1
    fi
    # Strong definitions only: an inline function is defined weakly by every
    # layer that calls it.
    awk '$2 ~ /^[TDBR]$/ {print $3}' "$work/$1.symbols" | sort -u > "$work/$1.defined"
    if [ ! -s "$work/$1.defined" ]; then
        echo "$1 ($2) defines no symbol"
        exit 1
    fi
    awk '{print $NF}' "$work/$1.undefined" | sort -u | comm -23 - "$work/$1.defined" > "$work/$1.needed"
done < "$work/libraries"

status=0
while read -r line; do
    set -- $line
    name=$1
    shift 2
    for other in "$work"/*.defined; do
        layer=$(basename "$other" .defined)
        [ "$layer" = "$name" ] && continue
        case " $* " in *" $layer "*) continue ;; esac
        comm -12 "$work/$name.needed" "$other" > "$work/wrong"
        if [ -s "$work/wrong" ]; then
            echo "$name uses $layer, which it may not:"
            c++filt < "$work/wrong" | sed 's/^/    /'
            status=1
        fi
    done
done < "$work/libraries"
exit $status
