#!/bin/sh
# Installs the Debian packages named as arguments that are not installed yet,
# with sudo when not run as root. apt's progress is not shown; its errors are.
set -eu
missing=""
for p in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
echo "Installing the Debian packages:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
# Another install holding apt's locks is waited for, up to 15 minutes, not
# failed on. DPkg::Lock::Timeout waits for dpkg's lock alone; the package
# lists' and the downloads' locks are taken without waiting, so a command
# that could not get one is tried again.
apt_get() {
  waited=0
  while ! out=$(DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 -qq "$@" 2>&1); do
    case $out in
      *"Could not get lock"*) [ "$waited" -lt 900 ] || { echo "$out" >&2; return 1; } ;;
      *) echo "$out" >&2; return 1 ;;
    esac
    [ "$waited" -eq 0 ] && echo "Waiting for another install to let go of apt's lock"
    sleep 5
    waited=$((waited + 5))
  done
}
apt_get update
apt_get install -y $missing
