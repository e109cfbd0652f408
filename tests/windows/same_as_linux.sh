#!/bin/sh
# The Windows programs under Wine against the Linux ones, on the same input:
#   same_as_linux.sh SOURCE_DIR LINUX_BUILD, the Windows build folder in
#   TOLVANE_WINDOWS_BUILD
# - the README's screenshot script through tolvane.com gives the README's
#   PNG files byte for byte;
# - a script that visits every kind of box gives the same dumps, once the
#   line ends (CR LF on Windows) and the help file's path are set aside;
# - in a folder named outside Windows-1252, the program finds its help file
#   and takes script and screenshot paths named so too;
# - through cmd, `tolvane` is the console twin, reading a script from a
#   pipe, and tolvane-calc writes into one;
# - tolvane-calc gives the same output, errors and exit status on every
#   argument set of calc_cases.txt.
# Runs with WINEPREFIX booted and a wineserver kept running (run.sh). Wine's
# output goes to files: through a pipe it costs seconds a call.
set -eu
src=$1
linux=$2
windows=${TOLVANE_WINDOWS_BUILD:?the Windows build folder}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tolvane_same_XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
checks=0
passed() { checks=$((checks + 1)); }

# The screenshots, byte for byte.
mkdir "$tmp/shots"
if (cd "$tmp/shots" && wine "$windows/tolvane.com" --headless --script "$src/docs/screenshots.script" \
  >"$tmp/shots.out" 2>"$tmp/shots.err"); then
  for png in "$src"/docs/images/*.png; do
    name=$(basename "$png")
    if cmp -s "$png" "$tmp/shots/$name"; then passed; else fail "screenshot $name differs from docs/images/$name"; fi
  done
else
  fail "the screenshot script: $(cat "$tmp/shots.err")"
fi

# The dumps, line ends and the help file's path aside.
"$linux/tolvane" --headless --script "$src/tests/windows/walk.script" >"$tmp/linux.dump" 2>"$tmp/linux.err" ||
  fail "the Linux program on walk.script: $(cat "$tmp/linux.err")"
wine "$windows/tolvane.com" --headless --script "$src/tests/windows/walk.script" >"$tmp/windows.dump" \
  2>"$tmp/windows.err" || fail "the Windows program on walk.script: $(cat "$tmp/windows.err")"
sed 's|"/[^"]*/TOLVANE\.HLP"|"HELP FILE"|g' "$tmp/linux.dump" >"$tmp/linux.norm"
# A Windows dump: its lines end in CR LF, and so do those of the text the
# script copied (JSON's \r\n in the clipboard's string), where Linux has LF.
windows_norm() {
  tr -d '\r' <"$1" | sed -e 's|"Z:[^"]*\\\\TOLVANE\.HLP"|"HELP FILE"|g' \
    -e ':a' -e 's|\("clipboard":"[^"]*\)\\r\\n|\1\\n|' -e 'ta'
}
windows_norm "$tmp/windows.dump" >"$tmp/windows.norm"
if ! grep -q '"clipboard":"Spoolsmith Result \\r\\n' "$tmp/windows.dump"; then
  fail "the Windows runner's clipboard does not end the copied lines in CR LF"
fi
if [ "$(grep -c '"windows"' "$tmp/linux.norm")" -ne 9 ]; then
  fail "walk.script gave $(grep -c '"windows"' "$tmp/linux.norm") dumps on Linux, not 9"
elif cmp -s "$tmp/linux.norm" "$tmp/windows.norm"; then
  passed
else
  fail "the dumps differ: $(diff "$tmp/linux.norm" "$tmp/windows.norm" | head -c 2000)"
fi
if grep -q "$(printf '\r')" "$tmp/windows.dump" && [ "$(grep -c "$(printf '\r')\$" "$tmp/windows.dump")" -eq 9 ]; then
  passed
else
  fail "the Windows dumps do not end their lines in CR LF"
fi

# Paths outside Windows-1252, taken from the wide command line and opened
# through the wide calls: the program in a folder named in Cyrillic (as
# under a Cyrillic user's profile), finding its help file there, with a
# script and a screenshot named in Greek.
dir="$tmp/Пользователь"
mkdir "$dir"
cp "$windows/tolvane.com" "$windows/TOLVANE.HLP" "$dir/"
printf 'menu Help Index\ndump\nscreenshot "%s/εικόνα.png"\n' "$dir" >"$dir/σενάριο.script"
if (cd "$tmp" && wine "$dir/tolvane.com" --headless --script "$dir/σενάριο.script" >"$tmp/paths.out" \
  2>"$tmp/paths.err"); then
  if ! cmp -s "$src/docs/images/help-window.png" "$dir/εικόνα.png"; then
    fail "the help window, run from a Cyrillic folder, differs from docs/images/help-window.png (or is missing)"
  elif ! grep -q 'Пользователь\\\\TOLVANE.HLP"' "$tmp/paths.out"; then
    fail "the dump does not name the help file in the Cyrillic folder: $(head -c 600 "$tmp/paths.out")"
  else
    passed
  fi
else
  fail "the program in a Cyrillic folder: $(cat "$tmp/paths.err")"
fi

# Through cmd, as a user types it: `tolvane` runs the console twin (PATHEXT
# puts .COM before .EXE), which reads its script from a pipe, and
# tolvane-calc writes into one.
dos() { printf 'Z:%s' "$1" | tr / '\\'; }
wine cmd /c 'echo %PATHEXT%' >"$tmp/pathext" 2>/dev/null || true
case $(tr -d '\r' <"$tmp/pathext" | tr 'a-z' 'A-Z') in
  .COM*\;.EXE*) passed ;;
  *) fail "cmd's PATHEXT does not put .COM before .EXE" ;;
esac
wine cmd /c "cd /d $(dos "$windows") && type $(dos "$src/tests/windows/walk.script") | tolvane --headless --script - \
  > $(dos "$tmp/cmd.dump") && tolvane-calc power --volts 10 | more > $(dos "$tmp/cmd.calc")" \
  >"$tmp/cmd.out" 2>"$tmp/cmd.err" || fail "cmd: $(cat "$tmp/cmd.err")"
windows_norm "$tmp/cmd.dump" >"$tmp/cmd.norm"
if cmp -s "$tmp/linux.norm" "$tmp/cmd.norm"; then passed; else fail "a script piped to tolvane in cmd gave other dumps"; fi
"$linux/tolvane-calc" power --volts 10 >"$tmp/calc.linux"
if tr -d '\r' <"$tmp/cmd.calc" | cmp -s "$tmp/calc.linux" -; then
  passed
else
  fail "tolvane-calc into a pipe in cmd: $(head -c 400 "$tmp/cmd.calc")"
fi

# tolvane-calc, argument set by argument set.
n=0
while IFS= read -r line; do
  case $line in '' | '#'*) continue ;; esac
  n=$((n + 1))
  # shellcheck disable=SC2086 # the line is the argument list
  set +e
  "$linux/tolvane-calc" $line >"$tmp/l.out" 2>"$tmp/l.err"
  lstatus=$?
  wine "$windows/tolvane-calc.exe" $line >"$tmp/w.out" 2>"$tmp/w.err"
  wstatus=$?
  set -e
  tr -d '\r' <"$tmp/w.out" >"$tmp/w.out.lf"
  tr -d '\r' <"$tmp/w.err" >"$tmp/w.err.lf"
  if [ "$lstatus" -ne "$wstatus" ]; then
    fail "tolvane-calc $line: exit status $wstatus on Windows, $lstatus on Linux"
  elif ! cmp -s "$tmp/l.out" "$tmp/w.out.lf"; then
    fail "tolvane-calc $line: output differs: $(diff "$tmp/l.out" "$tmp/w.out.lf" | head -c 1000)"
  elif ! cmp -s "$tmp/l.err" "$tmp/w.err.lf"; then
    fail "tolvane-calc $line: errors differ: $(diff "$tmp/l.err" "$tmp/w.err.lf" | head -c 1000)"
  else
    passed
  fi
done <"$src/tests/windows/calc_cases.txt"
[ "$n" -gt 0 ] || fail "no argument sets read from calc_cases.txt"

echo "$checks passed, $failures failed"
[ "$failures" -eq 0 ]
