#!/usr/bin/env bash
# Builds the program with what it runs with (the 3D engine library, the model
# measuring helper, the web viewers its exported pages carry) and everything
# else `cmake --install` takes (the manual page): the target `installable`.
# scripts/run.sh builds with it. Usage: scripts/build.sh [build folder, default build/release]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
# VELLOMAR_JOBS limits the build's parallel jobs (every core by default).
JOBS="${VELLOMAR_JOBS:-$(nproc)}"
scripts/deps.sh
# The warnings setting as scripts/test.sh gives it, so that one builds on
# what this one built instead of compiling all again.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLOMAR_WERROR="${VELLOMAR_WERROR:-OFF}"
cmake --build "$build" -j"$JOBS" --target installable
