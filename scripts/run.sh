#!/usr/bin/env bash
# Builds the program and starts it; without arguments it opens the sample
# project.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j"$(nproc)" --target vellomar
if [ $# -eq 0 ]; then
  set -- "$PWD/resources/samples/Sample.vep"
fi
exec build/release/gui/vellomar "$@"
