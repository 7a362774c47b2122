#!/usr/bin/env bash
# Starts the real program under a virtual X server with each hostile skin folder of
# tests/skin/HostileSkins.h in a data home of its own, and prints for each the window it shows
# first (the main window, or the box that reports the read error), the time from start to that
# window and the peak RSS, next to the figures with no skin folder (the built-in skin). Not part
# of CI. BENCH_RUNS sets how many runs each figure is the best of (3); BENCH_GUI_BUILD the build
# folder (build-bench-gui).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_GUI_BUILD:-build-bench-gui}
runs=${BENCH_RUNS:-3}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target Project1 makehostile >/dev/null

work=$(mktemp -d)
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
"$build/bench/makehostile" "$work/homes" >"$work/cases"

# A virtual X server on a display it picks itself.
exec 3< <(Xvfb -displayfd 1 -nolisten tcp -screen 0 1280x1024x24 2>/dev/null)
server=$!
read -r -t 10 number <&3
export DISPLAY=":$number"
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$work/config"

# start HOME: runs the program with that data home until its first window shows, then ends
# it; sets $ms (start to window, best of the runs), $rss (largest peak RSS in KiB) and $window.
start() {
  ms=""
  rss=0
  window=""
  for ((r = 0; r < runs; r++)); do
    local t0=$EPOCHREALTIME
    XDG_DATA_HOME="$1" /usr/bin/time -f %M -o "$work/rss" "$build/src/Project1" 2>/dev/null &
    local timer=$!
    local pid=""
    local found=""
    while [ -z "$found" ]; do
      [ -z "$pid" ] && pid=$(pgrep -P "$timer" || true)
      if [ -n "$pid" ]; then
        found=$(xdotool search --onlyvisible --pid "$pid" --name '^(Varnoq|Application Error$)' \
          getwindowname %@ 2>/dev/null | head -n 1 || true)
      fi
      if ! kill -0 "$timer" 2>/dev/null; then
        echo "the program ended before it showed a window" >&2
        exit 1
      fi
    done
    local t1=$EPOCHREALTIME
    kill "$pid"
    wait "$timer" || true
    local took=$(((${t1/./} - ${t0/./}) / 1000))
    if [ -z "$ms" ] || [ "$took" -lt "$ms" ]; then ms=$took; fi
    local m
    m=$(tail -n 1 "$work/rss")
    if [ "$m" -gt "$rss" ]; then rss=$m; fi
    case "$found" in
      Varnoq*) window="main window" ;;
      *) window="read error" ;;
    esac
  done
}

mkdir -p "$work/empty"
start "$work/empty"
baseMs=$ms
baseRss=$rss
printf '%-50s %-12s %9s %6s %9s %6s\n' "skin folder" "first window" "start ms" ratio "peak MiB" ratio
print() {
  awk -v c="$1" -v w="$window" -v m="$ms" -v r="$rss" -v bm="$baseMs" -v br="$baseRss" 'BEGIN {
    printf "%-50s %-12s %9d %5.1fx %9.1f %5.1fx\n", c, w, m, m / bm, r / 1024, r / br }'
}
print "none (the built-in skin)"
while IFS=$'\t' read -r n name; do
  start "$work/homes/$n"
  print "$name"
done <"$work/cases"
