#!/bin/sh
# Starts the desktop host under Xvfb, lets it draw, closes it, and checks
# that it ended cleanly.
set -u
binary="$1"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cat > "$out/run.sh" <<INNER
"$binary" --scale 1 & pid=\$!
sleep 2
if ! kill -0 \$pid 2>/dev/null; then echo "tolvane ended on its own"; exit 1; fi
xwd -root -silent > "$out/screen.xwd" 2>/dev/null || true
kill -TERM \$pid
wait \$pid
INNER
ASAN_OPTIONS=detect_leaks=0 timeout 60 xvfb-run -a -s "-screen 0 800x600x24" sh "$out/run.sh"
status=$?
if [ $status -ne 0 ]; then echo "tolvane ended with status $status"; exit 1; fi
echo "1 passed, 0 failed"
