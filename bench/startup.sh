#!/usr/bin/env bash
# Start-up of instalar on the demo prefix beside a bare Qt program showing
# one empty window, measured in the same run: median time to the first paint
# of the main window and median peak memory, over several runs each.
#   bench/startup.sh [build folder] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-15}
cmake --build "$build" --target bench_startup demo >/dev/null
export WINEPREFIX="$PWD/$build/demo/prefix"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
measure() {
  for _ in $(seq "$runs"); do "$build/bench/bench_startup" "$1"; done
}

launcher=$(measure launcher)
bare=$(measure bare)
launcher_ms=$(cut -d' ' -f1 <<<"$launcher" | median)
bare_ms=$(cut -d' ' -f1 <<<"$bare" | median)
launcher_kb=$(cut -d' ' -f2 <<<"$launcher" | median)
bare_kb=$(cut -d' ' -f2 <<<"$bare" | median)
printf 'first paint: instalar %s ms, bare Qt window %s ms, ratio %.2fx\n' \
  "$launcher_ms" "$bare_ms" "$(awk -v a="$launcher_ms" -v b="$bare_ms" 'BEGIN { print a / b }')"
printf 'peak memory: instalar %s KiB, bare Qt window %s KiB, ratio %.2fx\n' \
  "$launcher_kb" "$bare_kb" "$(awk -v a="$launcher_kb" -v b="$bare_kb" 'BEGIN { print a / b }')"
