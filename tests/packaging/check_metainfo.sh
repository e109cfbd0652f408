#!/bin/sh
# The AppStream metainfo as packaging/metainfo.cmake writes it: without the
# project's addresses, no url and no screenshots; with them, the home page
# and the README's screenshots, each a file of docs/images/. Both validated
# when appstreamcli is on this machine.
#   check_metainfo.sh SOURCE_DIR
set -eu
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check_metainfo: $*" >&2; exit 1; }

write() {
  cmake -DIN="$source/packaging/org.tolvane.Tolvane.metainfo.xml" -DOUT="$scratch/$1" -DVERSION=1.0 \
    -DHOMEPAGE="$2" -DSCREENSHOTS="$3" -P "$source/packaging/metainfo.cmake"
}
validate() {
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$scratch/$1" >"$scratch/validate.log" 2>&1 || {
      cat "$scratch/validate.log" >&2
      fail "appstreamcli validate complains about $1"
    }
  fi
}

write plain.xml "" ""
validate plain.xml
grep -q '<release version="1.0"' "$scratch/plain.xml" || fail "no release 1.0"
grep -q '<url\|<screenshot' "$scratch/plain.xml" && fail "an address given where the project has none"

write linked.xml https://tolvane.example.org/ https://tolvane.example.org/images/
validate linked.xml
grep -q '<url type="homepage">https://tolvane.example.org/</url>' "$scratch/linked.xml" || fail "no home page"
[ "$(grep -c '<screenshot type="default">' "$scratch/linked.xml")" = 1 ] || fail "not one default screenshot"
images=$(sed -n 's|.*<image type="source">https://tolvane.example.org/images/\([^<]*\)</image>.*|\1|p' "$scratch/linked.xml")
[ -n "$images" ] || fail "no screenshots"
for image in $images; do
  [ -f "$source/docs/images/$image" ] || fail "the screenshot $image is not in docs/images/"
done
echo "check_metainfo: all good"
