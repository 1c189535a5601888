#!/bin/sh
# click-message.sh <instalar>
# The built launcher under a window manager, as a user meets it: a mouse
# click on the side bar's Lúcora tool, whose setup file on the disc is no
# program, shows a message over the main window. The message must be on the
# screen painted, as the X server's own framebuffer (Xvfb -fbdir) holds it,
# not only through the X protocol, and close with Enter; Esc then ends the
# launcher with status 0.
set -eu
if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run xdotool openbox xwininfo xprop python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed (scripts/bootstrap installs it)"
      exit 0
    fi
  done
  # A framebuffer folder of this run's own: a server ending removes its file.
  screens=$(mktemp -d)
  status=0
  xvfb-run -a -s "-screen 0 1280x800x24 -fbdir $screens" sh "$0" --inside "$1" "$screens" ||
    status=$?
  rm -rf "$screens"
  exit "$status"
fi
instalar=$2
screen="$3/Xvfb_screen0"
[ -f "$screen" ] || { echo "FAIL: the X server keeps no framebuffer in $screen"; exit 1; }

work=$(mktemp -d)
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT
# A window mapped while the window manager starts up may be left unmanaged.
for _ in $(seq 40); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.25
done
mkdir -p "$work/prefix/dosdevices" "$work/prefix/drive_c/windows/system32" \
  "$work/disco/programas/lucora/LUC_WIN" "$work/path"
ln -s ../drive_c "$work/prefix/dosdevices/c:"
ln -s "$work/disco" "$work/prefix/dosdevices/d:"
printf 'WINE REGISTRY Version 2\n\n[Software\\\\Wine\\\\Drives] 1700000000\n"d:"="cdrom"\n' \
  >"$work/prefix/system.reg"
for component in QVTextBox.ocx KMTextBox.ocx; do
  echo componente >"$work/prefix/drive_c/windows/system32/$component"
done
echo 'no es un programa' >"$work/disco/programas/lucora/LUC_WIN/SETUP.EXE"

# No Wine on the path: none of its windows may come between.
PATH="$work/path" WINEPREFIX="$work/prefix" QT_QPA_PLATFORM=xcb "$instalar" >"$work/log" 2>&1 &
launcher=$!
fail() {
  kill "$launcher" 2>/dev/null || true
  echo "FAIL: $1"
  cat "$work/log"
  exit 1
}
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                           /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
# Within a window's rectangle on the screen: "lit" prints the share of
# pixels that are not black; "find R G B" the middle of the pixels of that
# colour, or nothing.
look() {
  python3 - "$screen" "$@" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
head = struct.unpack('>25I', data[:100])
start, step, line = head[0] + head[19] * 12, head[11] // 8, head[12]
x0, y0, w, h = map(int, sys.argv[2:6])
def pixel(x, y):
    at = start + y * line + x * step
    b, g, r = data[at:at + 3]
    return r, g, b
points = [(x, y) for y in range(y0, y0 + h, 2) for x in range(x0, x0 + w, 2)]
if sys.argv[6] == 'lit':
    print(int(100 * sum(1 for p in points if any(pixel(*p))) / max(1, len(points))))
else:
    colour = tuple(map(int, sys.argv[7:10]))
    found = [p for p in points if pixel(*p) == colour]
    if found:
        print(sum(x for x, _ in found) // len(found), sum(y for _, y in found) // len(found))
PY
}

main=$(timeout 60 xdotool search --sync --name '^Instalador de Programas Zunel$' | head -n 1) ||
  fail "no main window appeared"
# Lúcora's icon, where the user sees it once the window is drawn.
at=""
for _ in $(seq 40); do
  at=$(look $(geometry "$main") find 176 32 64)
  [ -n "$at" ] && break
  sleep 0.25
done
[ -n "$at" ] || fail "the side bar's Lúcora tool is not on the screen"
xdotool mousemove $at click 1
box=$(timeout 60 xdotool search --sync --name '^InstZunel$' | head -n 1) ||
  fail "the click on Lúcora showed no message"
shown=0
for _ in $(seq 40); do
  shown=$(look $(geometry "$box") lit)
  [ "$shown" -ge 50 ] && break
  sleep 0.25
done
[ "$shown" -ge 50 ] || fail "the message is on the screen unpainted ($shown% of it not black)"

xdotool windowactivate --sync "$box" key Return
for _ in $(seq 40); do
  xdotool search --name '^InstZunel$' >/dev/null 2>&1 || break
  sleep 0.25
done
xdotool search --name '^InstZunel$' >/dev/null 2>&1 && fail "Enter did not close the message"
xdotool windowactivate --sync "$main" key Escape
status=0
wait "$launcher" || status=$?
cat "$work/log"
[ "$status" -eq 0 ] || fail "the launcher ended with status $status, not 0"
echo "PASS: a click on the tool showed its message painted, Enter closed it, Esc ended"
