#!/bin/sh
# Installs the build into a scratch root as `make install` does (stripped)
# and checks what a desktop needs: the program beside its help file, reached
# through bin/tolvane; both programs stripped; the icons at their sizes with
# a see-through ground; the desktop entry and metainfo, validated when the
# validators are on this machine; the manual pages; the documentation
# without the .deb's own changelog. Then `make uninstall` leaves nothing.
#   check_install.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
scratch=$(mktemp -d)
root=$scratch/root
mkdir "$root"
# cmake --install writes its list of files into the build folder: the list a
# real `make install` left there is put back at the end, or none if none was.
manifest=$build/install_manifest.txt
[ -f "$manifest" ] && cp "$manifest" "$scratch/manifest"
trap 'if [ -f "$scratch/manifest" ]; then mv "$scratch/manifest" "$manifest"; else rm -f "$manifest"; fi; rm -rf "$scratch"' EXIT
fail() { echo "check_install: $*" >&2; exit 1; }

DESTDIR=$root cmake --install "$build" --prefix /usr --strip >/dev/null
usr=$root/usr

[ -x "$usr/lib/tolvane/tolvane" ] || fail "no lib/tolvane/tolvane"
[ -f "$usr/lib/tolvane/TOLVANE.HLP" ] || fail "no help file beside the program"
[ -L "$usr/bin/tolvane" ] || fail "bin/tolvane is not a symlink"
[ "$(readlink "$usr/bin/tolvane")" = ../lib/tolvane/tolvane ] || fail "bin/tolvane points elsewhere"
"$usr/bin/tolvane" --version | grep -q '^tolvane [0-9]' || fail "tolvane --version"
"$usr/bin/tolvane-calc" power --volts 10 | grep -q 'mW     -> 249.9  mW' || fail "tolvane-calc power"
for program in lib/tolvane/tolvane bin/tolvane-calc; do
  readelf -S "$usr/$program" | grep -q '\.symtab' && fail "$program is not stripped"
done

# Started through the symlink, the program still finds its help file: the
# help window opens with the file's title.
printf 'menu Help Index\ndump\n' | "$usr/bin/tolvane" --headless --script - | grep -q '"title":"Tolvane Help"' ||
  fail "the help file is not found through bin/tolvane"

for size in 16 32 48 64 128; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/tolvane.png
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  # IHDR's width and height, big-endian at bytes 16 to 23.
  dims=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
  [ "$dims" = "0 0 0 $size 0 0 0 $size" ] || fail "the ${size}x${size} icon is $dims"
  grep -q tRNS "$png" || fail "the ${size}x${size} icon has no see-through colour"
done

desktop=$usr/share/applications/org.tolvane.Tolvane.desktop
metainfo=$usr/share/metainfo/org.tolvane.Tolvane.metainfo.xml
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$metainfo" ] || fail "no metainfo"
grep -q '^Exec=tolvane$' "$desktop" || fail "the desktop entry does not start tolvane"
# The window's class, so that a taskbar puts the window under the entry.
grep -q '^StartupWMClass=org.tolvane.Tolvane$' "$desktop" || fail "the desktop entry names no window class"
grep -q '^Categories=.*;HamRadio;' "$desktop" || fail "the desktop entry is not in HamRadio"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" | grep -v ': hint: ' | grep . && fail "desktop-file-validate complains"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >/dev/null || fail "appstreamcli validate complains"
fi

for page in tolvane tolvane-calc; do
  gz=$usr/share/man/man1/$page.1.gz
  [ -f "$gz" ] || fail "no manual page $page.1"
  if command -v man >/dev/null; then
    MANWIDTH=80 man -l "$gz" 2>/dev/null | grep -q 'SYNOPSIS' || fail "man cannot show $page.1"
  fi
done
doc=$usr/share/doc/tolvane
for file in README.md LICENSE NOTICE copyright; do
  [ -f "$doc/$file" ] || fail "no $file in share/doc/tolvane"
done
[ -e "$doc/changelog.Debian.gz" ] && fail "the .deb's changelog is in a plain install"

# The uninstall takes away every file and Tolvane's own folders, and nothing
# it did not install.
touch "$usr/share/doc/other-program"
sh "$source/scripts/uninstall.sh" "$build" /usr "$root" >/dev/null
left=$(cd "$root" && find . ! -type d | sort)
[ "$left" = ./usr/share/doc/other-program ] || fail "the uninstall left or took: $left"
[ -d "$usr/lib/tolvane" ] && fail "the uninstall left lib/tolvane"
[ -d "$doc" ] && fail "the uninstall left share/doc/tolvane"
echo "check_install: all good"
