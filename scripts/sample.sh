#!/usr/bin/env bash
# Builds the MEX file kevrog.mex and runs the sample solve in Octave: a small mixed-integer nonlinear
# program, solved by the loop of samples/kevrog_sample.m, which prints the solution and where the print
# file of the solve is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target kevrog_octave
mkdir -p build/sample
cd build/sample
octave-cli --no-gui --norc --no-history --eval "addpath('../mex'); addpath('../../samples'); kevrog_sample" \
  2> >(grep -v "ignoring const execution_exception" >&2)
