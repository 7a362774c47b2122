#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds the core
# under AddressSanitizer and UndefinedBehaviorSanitizer and runs the core tests again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNOQ_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARNOQ_WERROR=ON \
  -DVARNOQ_SANITIZE=ON -DVARNOQ_GUI=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs" -L core --timeout 600

# A short fuzz run of the skin readers (packed skins, settings text, value notation) under the
# sanitizers, seeded with the built-in skin; a crash or a sanitizer finding fails the script.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARNOQ_FUZZ=ON -DVARNOQ_SANITIZE=ON -DVARNOQ_GUI=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target skin_fuzzer builtin_skin
mkdir -p build-fuzz/corpus
cp build-fuzz/tools/makeskin/skin/Options.dat build-fuzz/tools/makeskin/skin/Sapphire.asz \
  build-fuzz/corpus/
if ! build-fuzz/tests/fuzz/skin_fuzzer -max_total_time=25 -max_len=4096 -print_final_stats=1 \
  -dict=tests/fuzz/skin.dict -artifact_prefix=build-fuzz/ build-fuzz/corpus \
  2>build-fuzz/fuzz.log; then
  tail -n 60 build-fuzz/fuzz.log
  exit 1
fi
grep -E '^stat::number_of_executed_units' build-fuzz/fuzz.log
