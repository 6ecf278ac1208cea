#!/usr/bin/env bash
# Builds the solver and runs a sample solve.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target dz_sample
./build/dz_sample
