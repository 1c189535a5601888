#!/bin/sh
# components-link.sh <instalar>
# The built launcher as a user meets it, under the X server xvfb-run gives
# it: the components are missing and the disc's components installer is a
# link to /proc/self/exe. The launcher must start nothing (not itself), say
# so in a message, and end with status 1 once the message is closed.
set -eu
instalar=$1
for tool in xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (scripts/bootstrap installs it)"
    exit 0
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prefix/dosdevices" "$work/prefix/drive_c/windows/system32" "$work/disco"
ln -s ../drive_c "$work/prefix/dosdevices/c:"
ln -s "$work/disco" "$work/prefix/dosdevices/d:"
printf 'WINE REGISTRY Version 2\n\n[Software\\\\Wine\\\\Drives] 1700000000\n"d:"="cdrom"\n' \
  >"$work/prefix/system.reg"
ln -s /proc/self/exe "$work/disco/Instalar Componentes Zunel.exe"

WINEPREFIX="$work/prefix" QT_QPA_PLATFORM=xcb QT_LOGGING_RULES=zunel.installer.debug=true \
  "$instalar" >"$work/log" 2>&1 &
launcher=$!
if ! window=$(timeout 60 xdotool search --sync --name '^InstZunel$' 2>/dev/null | head -n 1); then
  kill "$launcher" 2>/dev/null || true
  echo "FAIL: no message appeared"
  cat "$work/log"
  exit 1
fi
# Closed as a user closes it: Enter on the focused box.
xdotool windowfocus --sync "$window"
xdotool key Return
status=0
wait "$launcher" || status=$?
cat "$work/log"
if grep -q '^zunel.installer: Started' "$work/log"; then
  echo "FAIL: the launcher started a program off the disc"
  exit 1
fi
if [ "$status" -ne 1 ]; then
  echo "FAIL: the launcher ended with status $status, not 1"
  exit 1
fi
echo "PASS: nothing started, the user was told, status 1"
