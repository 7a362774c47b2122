#!/usr/bin/env bash
# Fuzzes the skin readers under AddressSanitizer and UndefinedBehaviorSanitizer, for as long as
# one wants:
#
#   bash scripts/fuzz.sh [SECONDS [JOBS]]
#
# runs both targets side by side, each for SECONDS (600) on JOBS processes (4): skin_fuzzer
# (packed skins, settings texts, image names) and skin_build_fuzzer (a skin chosen, read and
# built from a skin folder, images decoded, on Qt's offscreen platform). Each starts from its
# kept corpus in tests/fuzz/corpus/<target> and the built-in skin, and the script prints how
# many inputs each ran and how fast. A crash, a leak or a sanitizer finding fails the script;
# the input is left in build-fuzz/ (crash-*, leak-*, ...) with the target's log beside it.
# With FUZZ_KEEP=1 the kept corpus is then made anew from the small inputs of both that add
# coverage.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=${2:-4}
bash scripts/setup.sh

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARNOQ_FUZZ=ON -DVARNOQ_SANITIZE=ON -DVARNOQ_GUI=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target skin_fuzzer skin_build_fuzzer builtin_skin
skin=build-fuzz/tools/makeskin/skin
targets=(skin_fuzzer skin_build_fuzzer)

# A skin folder as skin_build_fuzzer reads it: each file's name, a NUL, its size in 4 bytes
# little-endian, its bytes.
folder_input() {
  local file size
  for file in "$@"; do
    size=$(stat -c %s "$file")
    printf '%s\0' "$(basename "$file")"
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((size & 255)) $((size >> 8 & 255)) \
      $((size >> 16 & 255)) $((size >> 24 & 255)))"
    cat "$file"
  done
}

# Each target's working corpus: the kept one and the built-in skin, whole and as a folder.
for target in "${targets[@]}"; do
  work=build-fuzz/work/$target
  rm -rf "$work"
  mkdir -p "$work"
  cp tests/fuzz/corpus/"$target"/* "$work"/
  cp "$skin/Sapphire.asz" "$work/builtin.asz"
done
cp "$skin/Options.dat" build-fuzz/work/skin_fuzzer/builtin-options.dat
folder_input "$skin/Options.dat" "$skin/Master.bmp" "$skin/GlowBtn.PNG" "$skin/GlowClose.PNG" \
  >build-fuzz/work/skin_build_fuzzer/builtin-folder

# Inputs up to 256 KiB, above the built-in skin whole; no entropic schedule and a small
# quarantine with short allocation stacks, which run faster here (rerun a finding without
# them for its full report).
export ASAN_OPTIONS=quarantine_size_mb=16:malloc_context_size=0:max_malloc_fill_size=0
export TMPDIR=${TMPDIR:-/tmp}
pids=()
for target in "${targets[@]}"; do
  build-fuzz/tests/fuzz/$target -fork="$jobs" -max_total_time="$seconds" -max_len=262144 \
    -entropic=0 -dict=tests/fuzz/skin.dict -artifact_prefix=build-fuzz/ \
    build-fuzz/work/"$target" >build-fuzz/"$target".log 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if ! wait "${pids[$i]}"; then
    echo "$target: a finding (build-fuzz/$target.log):"
    grep -v -e NEW_FUNC -e '^#' build-fuzz/"$target".log | tail -n 40
    failed=1
  fi
  # The last progress line of fork mode: "#<runs>: cov: ... time: <seconds>s ...".
  grep -E '^#[0-9]+: cov' build-fuzz/"$target".log | tail -n 1 |
    sed -E 's/^#([0-9]+): cov: ([0-9]+).* time: ([0-9]+)s.*/\1 \2 \3/' |
    while read -r runs cov took; do
      echo "$target: $runs runs in ${took} s on $jobs processes ($((runs / (took > 0 ? took : 1))) a second), coverage $cov, corpus $(ls build-fuzz/work/"$target" | wc -l) inputs"
    done
done
[ "$failed" -eq 0 ] || exit 1

if [ "${FUZZ_KEEP:-0}" = 1 ]; then
  # The kept corpus stays small: of the inputs up to 4 KiB, those that add coverage. Larger
  # ones grow again from the built-in skin, which every run starts from.
  for target in "${targets[@]}"; do
    small=build-fuzz/small-$target
    kept=build-fuzz/kept-$target
    rm -rf "$small" "$kept"
    mkdir -p "$small" "$kept"
    # Inputs are named by their hash, so one of the same name is the same input.
    find tests/fuzz/corpus/"$target" build-fuzz/work/"$target" -type f -size -4097c \
      ! -name 'builtin*' -exec cp -n -t "$small" {} + 2>/dev/null
    build-fuzz/tests/fuzz/$target -merge=1 "$kept" "$small" >build-fuzz/"$target"-merge.log 2>&1
    rm -rf tests/fuzz/corpus/"$target"
    mv "$kept" tests/fuzz/corpus/"$target"
    echo "$target: kept corpus $(ls tests/fuzz/corpus/"$target" | wc -l) inputs," \
      "$(du -sk tests/fuzz/corpus/"$target" | cut -f1) KiB"
  done
fi
