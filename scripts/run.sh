#!/usr/bin/env bash
# Builds the program with the web viewers its exported pages carry, and
# starts it; without arguments it opens the sample project as an untitled
# copy (the shipped file stays as it is, and Save asks for a name).
set -euo pipefail
cd "$(dirname "$0")/.."
# VELLOMAR_JOBS limits the build's parallel jobs (every core by default).
JOBS="${VELLOMAR_JOBS:-$(nproc)}"
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j"$JOBS" --target vellomar web_viewers
if [ $# -eq 0 ]; then
  set -- "$PWD/resources/samples/Sample.vep"
fi
exec build/release/gui/vellomar "$@"
