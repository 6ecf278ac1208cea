#!/usr/bin/env bash
# Builds everything twice, once with AddressSanitizer and UndefinedBehaviorSanitizer and once optimised,
# and runs the whole test suite in each build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# The machine is shared: at most 8 jobs.
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKEVROG_SANITIZE=ON -DKEVROG_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
