#!/usr/bin/env bash
# Checks the formatting of every tracked source, then builds everything three times (gcc with
# AddressSanitizer and UndefinedBehaviorSanitizer, gcc optimised, clang optimised, all with the same
# warnings) and runs the whole test suite in each build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# The machine is shared: at most 8 jobs.
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

echo "== formatting"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

echo "== gcc, sanitizers"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKEVROG_SANITIZE=ON -DKEVROG_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== gcc, optimised"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== clang, optimised"
cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DKEVROG_BENCHMARKS=OFF >/dev/null
cmake --build build-clang -j "$jobs"
ctest --test-dir build-clang --output-on-failure -j "$jobs"
