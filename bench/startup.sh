#!/usr/bin/env bash
# Start-up of instalar on the demo prefix beside two baselines measured in
# the same run: a bare Qt program showing one empty window, and a plain Qt
# program that builds the launcher's two windows by hand, the waiting window
# and then the main window (no component check, no control plugins). Median
# time to the first paint of the main window and median peak memory, over
# several runs each.
#   bench/startup.sh [build folder, relative to the source tree or absolute] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m -- "${1:-build/release}")
runs=${2:-15}
cmake --build "$build" --target bench_startup demo KMTextBoxPlugin QVTextBoxPlugin QVTextAreaPlugin >/dev/null
export WINEPREFIX="$build/demo/prefix"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Interleaved, so a machine that gets busier mid-run weighs on all alike.
declare -A ms kb
for _ in $(seq "$runs"); do
  for mode in launcher equivalent bare; do
    read -r time memory < <("$build/bench/bench_startup" "$mode")
    ms[$mode]+="$time"$'\n'
    kb[$mode]+="$memory"$'\n'
  done
done
for mode in launcher equivalent bare; do
  declare "${mode}_ms=$(printf '%s' "${ms[$mode]}" | median)"
  declare "${mode}_kb=$(printf '%s' "${kb[$mode]}" | median)"
done
printf 'first paint: instalar %s ms, same two windows by hand %s ms, bare Qt window %s ms\n' \
  "$launcher_ms" "$equivalent_ms" "$bare_ms"
printf '  ratio to the same two windows by hand %sx, to the bare window %sx\n' \
  "$(ratio "$launcher_ms" "$equivalent_ms")" "$(ratio "$launcher_ms" "$bare_ms")"
printf 'peak memory: instalar %s KiB, same two windows by hand %s KiB, bare Qt window %s KiB\n' \
  "$launcher_kb" "$equivalent_kb" "$bare_kb"
printf '  ratio to the same two windows by hand %sx, to the bare window %sx\n' \
  "$(ratio "$launcher_kb" "$equivalent_kb")" "$(ratio "$launcher_kb" "$bare_kb")"
