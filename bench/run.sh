#!/usr/bin/env bash
# Times filterbench against `sort -f | uniq` on two corpora of 1,000,000 lines (Latin words in
# mixed case with digits; Han text), under en_US.UTF-8 and zh_CN.UTF-8, and prints the
# wall-time and peak-memory ratios and the duplicate pass's share of filterbench's time; then
# the real window's filter button against filterbench, and the skin's costs: the start to the
# first painted frame with the skin and with it inactive, a button's fading, the face cache.
# Both run on the same 8 processors when the machine has that many. Not part of CI.
# BENCH_RUNS sets how many runs each figure is the best of (5).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD:-build-bench}
runs=${BENCH_RUNS:-5}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNOQ_GUI=OFF >/dev/null
cmake --build "$build" --target filterbench makecorpus >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/makecorpus" latin 1000000 "$work/latin.txt"
"$build/bench/makecorpus" han 1000000 "$work/han.txt"

# BENCH_PIN=0 runs both on every processor instead.
pin=()
if [ "${BENCH_PIN:-1}" != 0 ] && [ "$(nproc)" -ge 8 ] && command -v taskset >/dev/null; then
  pin=(taskset -c 0-7)
fi
echo "processors: ${pin[*]:-all $(nproc)}; best of $runs runs"

# measure CMD...: the best wall time in ms (bash's clock) over the runs into $wall, the run that
# gave it into $best, and the largest peak RSS in KiB (/usr/bin/time) into $rss. The standard
# error of run r is kept in $work/err.r.
measure() {
  wall=""
  best=0
  rss=0
  for ((r = 0; r < runs; r++)); do
    local t0=$EPOCHREALTIME
    if ! /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>"$work/err.$r"; then
      cat "$work/err.$r" >&2
      exit 1
    fi
    local t1=$EPOCHREALTIME
    local ms=$(((${t1/./} - ${t0/./}) / 1000))
    if [ -z "$wall" ] || [ "$ms" -lt "$wall" ]; then
      wall=$ms
      best=$r
    fi
    local m
    m=$(tail -n 1 "$work/rss")
    if [ "$m" -gt "$rss" ]; then rss=$m; fi
  done
}

printf '%-6s %-12s %10s %10s %8s %10s %10s %9s %8s\n' corpus locale "ours ms" "sort ms" \
  speedup "ours MiB" "input MiB" "RSS/input" "pass"
for locale in en_US.UTF-8 zh_CN.UTF-8; do
  for corpus in latin han; do
    input="$work/$corpus.txt"
    export LC_ALL=$locale
    measure "${pin[@]}" "$build/bench/filterbench" "$input" "$work/ours.txt" --breakdown
    ours=$wall
    oursRss=$rss
    # The duplicate pass's share in the fastest run, from the breakdown it printed.
    share=$(sed -n 's/.*pass share \([0-9.]*%\).*/\1/p' "$work/err.$best")
    measure "${pin[@]}" sh -c 'sort -f "$1" | uniq > "$2"' sh "$input" "$work/theirs.txt"
    theirs=$wall
    unset LC_ALL
    size=$(stat -c %s "$input")
    awk -v c="$corpus" -v l="$locale" -v o="$ours" -v t="$theirs" -v r="$oursRss" -v s="$size" \
      -v p="$share" 'BEGIN {
        printf "%-6s %-12s %10d %10d %7.1fx %10.1f %10.1f %8.2fx %8s\n",
          c, l, o, t, t / o, r / 1024, s / 1048576, r * 1024 / s, p }'
  done
done
echo "lines kept (ours / sort -f | uniq, last run): $(wc -l <"$work/ours.txt") / $(wc -l <"$work/theirs.txt")"

# The real window (offscreen, Qt's own loop and dialogs): its filter button on the same
# corpora with the save dialog answered. Compares the ElapsedMs each reports (best of the runs).
guibuild=${BENCH_GUI_BUILD:-build-bench-gui}
cmake -S . -B "$guibuild" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$guibuild" --target windowbench filterbench skinbench >/dev/null
# elapsed CMD...: the smallest ElapsedMs of the status reports over the runs into $elapsed.
elapsed() {
  elapsed=""
  for ((r = 0; r < runs; r++)); do
    local ms
    ms=$("$@" 2>/dev/null | sed -n 's/.*耗时：\([0-9]*\)毫秒.*/\1/p')
    if [ -z "$ms" ]; then
      echo "no status report from $*" >&2
      exit 1
    fi
    if [ -z "$elapsed" ] || [ "$ms" -lt "$elapsed" ]; then elapsed=$ms; fi
  done
}
printf '\n%-6s %-12s %14s %14s %8s\n' corpus locale "window ms" "filterbench ms" ratio
for locale in en_US.UTF-8 zh_CN.UTF-8; do
  for corpus in latin han; do
    export LC_ALL=$locale
    elapsed "${pin[@]}" env QT_QPA_PLATFORM=offscreen "$guibuild/bench/windowbench" \
      "$work/$corpus.txt" "$work/window.txt"
    window=$elapsed
    elapsed "${pin[@]}" "$guibuild/bench/filterbench" "$work/$corpus.txt" "$work/ours.txt"
    headless=$elapsed
    unset LC_ALL
    awk -v c="$corpus" -v l="$locale" -v w="$window" -v h="$headless" 'BEGIN {
      printf "%-6s %-12s %14d %14d %7.2fx\n", c, l, w, h, (h > 0 ? w / h : 0) }'
  done
done

# The skin's costs (offscreen): the start to the first painted frame with the built-in skin and
# with the skin manager inactive, best of the runs each, from the top of main and from the
# launch; then a button's fading and the painter's cache on the shown window.
# firstframe VARIANT...: the best times after main and after launch into $afterMain, $afterLaunch.
firstframe() {
  afterMain=""
  afterLaunch=""
  for ((r = 0; r < runs * 3; r++)); do
    local line
    line=$("${pin[@]}" env QT_QPA_PLATFORM=offscreen "$guibuild/bench/skinbench" start "$@" \
      "$EPOCHREALTIME" 2>/dev/null)
    local m l
    m=$(sed -n 's/.*frame \([0-9.]*\) ms after main.*/\1/p' <<<"$line")
    l=$(sed -n 's/.*, \([0-9.]*\) ms after launch.*/\1/p' <<<"$line")
    if [ -z "$m" ] || [ -z "$l" ]; then
      echo "no first frame from skinbench start $*" >&2
      exit 1
    fi
    afterMain=$(awk -v a="$m" -v b="$afterMain" 'BEGIN { print (b == "" || a < b) ? a : b }')
    afterLaunch=$(awk -v a="$l" -v b="$afterLaunch" 'BEGIN { print (b == "" || a < b) ? a : b }')
  done
}
firstframe
skinMain=$afterMain
skinLaunch=$afterLaunch
firstframe noskin
printf '\n%-20s %16s %16s\n' "first painted frame" "after main ms" "after launch ms"
printf '%-20s %16.2f %16.2f\n' "skin drawn" "$skinMain" "$skinLaunch"
printf '%-20s %16.2f %16.2f\n' "skin inactive" "$afterMain" "$afterLaunch"
awk -v a="$skinMain" -v b="$afterMain" -v c="$skinLaunch" -v d="$afterLaunch" 'BEGIN {
  printf "%-20s %15.2fx %15.2fx\n", "ratio", a / b, c / d }'
echo
"${pin[@]}" env QT_QPA_PLATFORM=offscreen "$guibuild/bench/skinbench" paint 2>/dev/null
"${pin[@]}" env QT_QPA_PLATFORM=offscreen "$guibuild/bench/skinbench" paint noskin 2>/dev/null
