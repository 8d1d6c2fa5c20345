#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while on its seed corpus.
# Usage: scripts/fuzz.sh [seconds-per-target]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
SECS=${1:-60}
BUILD=build/fuzz
CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELLOMAR_FUZZ=ON -DVELLOMAR_TESTS=OFF -DVELLOMAR_BENCH=OFF -DVELLOMAR_GUI=OFF
cmake --build "$BUILD" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
shopt -s nullglob
for bin in "$BUILD"/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin")
  corpus="fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "== $name for ${SECS}s"
  log="$work.log"
  # The targets trace every rejected input; keep that out of the CI log unless
  # something is found.
  # Crash inputs go under the build folder, never into the repository.
  artifacts="$BUILD/artifacts"
  mkdir -p "$artifacts"
  if ! "$bin" -max_total_time="$SECS" -max_len=65536 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts/$name-" "$work" > "$log" 2>&1; then
    tail -n 200 "$log"
    echo "== $name found a problem; the input is in $artifacts"
    exit 1
  fi
  grep -E '^Done [0-9]+ runs' "$log" || tail -n 5 "$log"
  rm -rf "$work" "$log"
done
