#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds the core
# under AddressSanitizer and UndefinedBehaviorSanitizer and runs the core tests again, and
# fuzzes the skin readers for a short while.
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

# A short fuzz run of the skin readers and of building skins (scripts/fuzz.sh) under the
# sanitizers, on several processors; a crash or a sanitizer finding fails the script.
bash scripts/fuzz.sh 25 $((jobs >= 6 ? 3 : (jobs + 1) / 2))
