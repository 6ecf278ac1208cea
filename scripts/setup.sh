#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, only those that are missing.
set -euo pipefail

# octave and liboctave-dev: the real MEX host, its mex.h and mkoctfile, for kevrog.mex and its tests.
packages=(cmake make g++ clang clang-format git libgtest-dev libbenchmark-dev octave liboctave-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
