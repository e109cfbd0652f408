#!/bin/sh
# The Windows packages under Wine. The zip holds its folder's seven files,
# the text files with CR LF line ends, the programs with their icon, version
# and manifest. The MSI installs silently for the
# user into %LOCALAPPDATA%\Programs\Tolvane with a Start menu shortcut and
# an uninstall entry; the installed programs run from there, tolvane.exe
# and tolvane.com finding the help file beside them. A newer MSI, built here
# from the same sources with a higher version, installs over it and leaves
# one product with its own files; the older one is then refused. The
# uninstall leaves nothing of ours in the install folder's parent or the
# Start menu.
#   installer_test.sh VERSION SOURCE_DIR
# with the Windows build folder in TOLVANE_WINDOWS_BUILD and a booted Wine
# prefix in WINEPREFIX (tests/windows/run.sh sets both); fails without
# them. Wine's output goes to files: through a pipe each call costs seconds.
set -eu
version=$1
source=$2
if [ -z "${TOLVANE_WINDOWS_BUILD:-}" ]; then
  echo "installer_test: TOLVANE_WINDOWS_BUILD is not set (tests/windows/run.sh sets it)" >&2
  exit 1
fi
[ -n "${WINEPREFIX:-}" ] || { echo "installer_test: WINEPREFIX is not set" >&2; exit 1; }
export WINEDEBUG=-all
build=$TOLVANE_WINDOWS_BUILD
package=tolvane-$version
zip=$build/$package-windows-x64.zip
msi=$build/$package-windows-x64.msi

scratch=$(mktemp -d)
installed=
cleanup() {
  # A failed run takes out whatever it installed, so the next one starts clean.
  if [ -n "$installed" ]; then
    for package_file in "$scratch/newer/newer.msi" "$msi"; do
      [ -f "$package_file" ] && wine msiexec /x "$package_file" /qn >>"$scratch/cleanup.log" 2>&1
    done
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { printf 'installer_test: %s\n' "$*" >&2; exit 1; }

# ---- The zip ----------------------------------------------------------------
[ -f "$zip" ] || fail "no $zip"
cmake -E tar tf "$zip" | sort >"$scratch/zip-list"
printf '%s\n' LICENSE.txt NOTICE.txt README.txt TOLVANE.HLP tolvane-calc.exe tolvane.com tolvane.exe |
  sed "s|^|$package/|" | sort >"$scratch/want-list"
cmp -s "$scratch/zip-list" "$scratch/want-list" || fail "the zip holds: $(cat "$scratch/zip-list")"
mkdir "$scratch/zip"
(cd "$scratch/zip" && cmake -E tar xf "$zip")
unzipped=$scratch/zip/$package
cr=$(printf '\r')
for text in README.txt LICENSE.txt NOTICE.txt; do
  # Every line ends in CR LF, and there is no other CR.
  lines=$(wc -l <"$unzipped/$text")
  crlf=$(grep -c "$cr\$" "$unzipped/$text" || true)
  crs=$(tr -dc '\r' <"$unzipped/$text" | wc -c)
  [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] && [ "$crs" -eq "$lines" ] ||
    fail "$text has $lines lines, $crlf of them ending in CR LF, and $crs CRs"
done
grep -q "^Version $version\.$cr\$" "$unzipped/README.txt" || fail "README.txt does not name version $version"

# Each program's resources, as the resource compiler reads them back: the
# icon with its six sizes, the version, and the manifest for the two that
# open the window.
file_version=$(echo "$version.0.0.0" | cut -d. -f1-4 | sed 's/\./, /g')
for program in tolvane.exe:manifest tolvane.com:manifest tolvane-calc.exe:none; do
  name=${program%:*}
  x86_64-w64-mingw32-windres -i "$unzipped/$name" -O rc >"$scratch/$name.rc" 2>"$scratch/windres.err" ||
    fail "$name has no resources: $(cat "$scratch/windres.err")"
  for want in "Has 6 elements" "^ FILEVERSION $file_version\$" "^ PRODUCTVERSION $file_version\$" \
    "\"ProductVersion\", \"$version\"" "\"OriginalFilename\", \"$name\"" "\"ProductName\", \"Tolvane\"" \
    "\"CompanyName\", \"The Tolvane developers\""; do
    grep -q "$want" "$scratch/$name.rc" || fail "$name's resources lack $want"
  done
  manifests=$(grep -c 'RT_MANIFEST' "$scratch/$name.rc" || true)
  if [ "${program#*:}" = manifest ]; then
    [ "$manifests" -eq 1 ] || fail "$name has $manifests manifests"
    grep -q 'PerMonitorV2' "$scratch/$name.rc" || fail "$name's manifest asks for no per-monitor DPI"
    grep -q 'level=""asInvoker""' "$scratch/$name.rc" || fail "$name's manifest does not run as the invoker"
    grep -q 'activeCodePage' "$scratch/$name.rc" && fail "$name's manifest sets a code page"
  else
    [ "$manifests" -eq 0 ] || fail "$name has a manifest"
  fi
done

# ---- Where Wine keeps a user's programs and Start menu ------------------------
winpath() {
  wine cmd /c echo "%$1%" >"$scratch/$1.win" 2>"$scratch/wine.err"
  winepath -u "$(tr -d '\r\n' <"$scratch/$1.win")" >"$scratch/$1.unix" 2>>"$scratch/wine.err"
  cat "$scratch/$1.unix"
}
programs=$(winpath LOCALAPPDATA)/Programs
startmenu="$(winpath APPDATA)/Microsoft/Windows/Start Menu/Programs"
folder=$programs/Tolvane
shortcut=$startmenu/Tolvane.lnk
[ -d "$startmenu" ] || fail "no Start menu folder at $startmenu"
[ -e "$folder" ] && fail "$folder is there before the install"
# What is there before: the install folder's parent and the Start menu.
snapshot() { find "$programs" "$startmenu" 2>/dev/null | sort; }
snapshot >"$scratch/before"

products() {
  wine uninstaller --list >"$scratch/products" 2>"$scratch/wine.err"
  tr -d '\r' <"$scratch/products" | grep '|||Tolvane$' || true
}
# Wine keeps per-user uninstall entries under HKLM; Windows under HKCU.
uninstall_entry() {
  key='Software\Microsoft\Windows\CurrentVersion\Uninstall'
  wine reg query "HKCU\\$key\\$1" >"$scratch/entry" 2>"$scratch/wine.err" ||
    wine reg query "HKLM\\$key\\$1" >"$scratch/entry" 2>"$scratch/wine.err" || fail "no uninstall entry $1"
  tr -d '\r' <"$scratch/entry"
}
[ -z "$(products)" ] || fail "a Tolvane is installed in the prefix already"

# ---- Install ------------------------------------------------------------------
[ -f "$msi" ] || fail "no $msi"
installed=yes
wine msiexec /i "$msi" /qn >"$scratch/install.log" 2>&1 || fail "msiexec /i exited $?"
for file in tolvane.exe tolvane.com tolvane-calc.exe TOLVANE.HLP README.txt LICENSE.txt NOTICE.txt; do
  cmp -s "$folder/$file" "$unzipped/$file" || fail "the installed $file is not the zip's"
done
[ -f "$shortcut" ] || fail "no Start menu shortcut $shortcut"
# The shortcut's target, in its UTF-16 or ANSI strings.
tr -d '\000' <"$shortcut" | grep -q 'Programs.Tolvane.tolvane\.exe' || fail "the shortcut does not start tolvane.exe"

code=$(products | sed 's/|.*//')
[ -n "$code" ] || fail "the install left no uninstall entry"
entry=$(uninstall_entry "$code")
printf '%s\n' "$entry" | grep -q "DisplayVersion *REG_SZ *$version\$" || fail "the uninstall entry's version: $entry"
printf '%s\n' "$entry" | grep -q 'Publisher *REG_SZ *The Tolvane developers$' || fail "the uninstall entry's publisher: $entry"
location="$(tr -d '\r\n' <"$scratch/LOCALAPPDATA.win")\\Programs\\Tolvane\\"
printf '%s\n' "$entry" | grep -qF "InstallLocation    REG_SZ    $location" || fail "the uninstall entry's folder: $entry"

# ---- The installed programs ------------------------------------------------------
wine "$folder/tolvane-calc.exe" power --volts 10 >"$scratch/calc.out" 2>"$scratch/calc.err" ||
  fail "tolvane-calc.exe exited $?: $(cat "$scratch/calc.err")"
grep -q "^mW     -> 249.9  mW$cr\$" "$scratch/calc.out" || fail "tolvane-calc.exe printed: $(cat "$scratch/calc.out")"
printf 'menu Help Index\ndump\n' >"$scratch/help.script"
for program in tolvane.exe tolvane.com; do
  wine "$folder/$program" --version >"$scratch/version.out" 2>"$scratch/version.err" || fail "$program --version exited $?"
  grep -q "^tolvane $version" "$scratch/version.out" || fail "$program --version printed: $(cat "$scratch/version.out")"
  # The help window opens with the file's title: the help file is found
  # beside the installed program.
  wine "$folder/$program" --headless --script "$scratch/help.script" >"$scratch/dump.json" 2>"$scratch/dump.err" ||
    fail "$program --headless exited $?: $(cat "$scratch/dump.err")"
  grep -q '"title":"Tolvane Help"' "$scratch/dump.json" || fail "$program's dump: $(head -c 300 "$scratch/dump.json")"
done

# ---- A newer version over it -------------------------------------------------------
# The same sources as the build's MSI, with a higher version, a ProductCode
# of its own and a read-me that tells it apart.
newer_version=$((${version%%.*} + 1)).0
newer=$scratch/newer
mkdir -p "$newer/files"
cp "$build/packaging/windows/$package"/* "$newer/files/"
cp "$build/packaging/windows/tolvane.ico" "$newer/"
printf 'newer\r\n' >>"$newer/files/README.txt"
(cd "$newer" && wixl -a x64 -D Version="$newer_version" -D ProductCode=3B9A2C7E-5D41-4F08-9E6B-0C2D8A7F1E93 \
  -D Files=files -D Icon=tolvane.ico -o newer.msi "$source/packaging/windows/tolvane.wxs" >wixl.log 2>&1) ||
  fail "wixl: $(cat "$newer/wixl.log")"
wine msiexec /i "$newer/newer.msi" /qn >"$scratch/upgrade.log" 2>&1 || fail "msiexec /i of the newer MSI exited $?"
[ "$(products)" = "{3B9A2C7E-5D41-4F08-9E6B-0C2D8A7F1E93}|||Tolvane" ] || fail "after the upgrade: $(products)"
uninstall_entry "{3B9A2C7E-5D41-4F08-9E6B-0C2D8A7F1E93}" | grep -q "DisplayVersion *REG_SZ *$newer_version\$" ||
  fail "the upgrade's entry has not version $newer_version"
cmp -s "$folder/README.txt" "$newer/files/README.txt" || fail "the upgrade left the old README.txt"
for file in tolvane.exe tolvane.com tolvane-calc.exe TOLVANE.HLP LICENSE.txt NOTICE.txt; do
  [ -f "$folder/$file" ] || fail "the upgrade removed $file"
done
[ -f "$shortcut" ] || fail "the upgrade removed the shortcut"
# The older version does not go over the newer one.
wine msiexec /i "$msi" /qn >"$scratch/downgrade.log" 2>&1 && fail "the older MSI installed over the newer one"
[ "$(products)" = "{3B9A2C7E-5D41-4F08-9E6B-0C2D8A7F1E93}|||Tolvane" ] || fail "after the refused downgrade: $(products)"

# ---- Uninstall ----------------------------------------------------------------
wine msiexec /x "$newer/newer.msi" /qn >"$scratch/uninstall.log" 2>&1 || fail "msiexec /x exited $?"
installed=
[ -z "$(products)" ] || fail "an uninstall entry is left: $(products)"
snapshot >"$scratch/after"
diff "$scratch/before" "$scratch/after" >"$scratch/left" || fail "the uninstall changed: $(cat "$scratch/left")"
wine reg query 'HKCU\Software\Tolvane' >"$scratch/reg.out" 2>&1 && fail "HKCU\\Software\\Tolvane is left"
echo "installer_test: the zip, the install, the programs, the upgrade and the uninstall are as they should be"
