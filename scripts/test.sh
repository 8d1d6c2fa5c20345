#!/usr/bin/env bash
# Builds and runs every test. Usage: scripts/test.sh [--sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."
# VELLOMAR_JOBS limits the build's parallel jobs (every core by default).
JOBS="${VELLOMAR_JOBS:-$(nproc)}"
scripts/deps.sh
BUILD=build/release; EXTRA=()
if [ "${1:-}" = "--sanitize" ]; then
  BUILD=build/sanitize
  EXTRA=(-DVELLOMAR_SANITIZE=ON -DVELLOMAR_BENCH=OFF -DVELLOMAR_GUI=OFF)
fi
# CI sets VELLOMAR_WERROR=ON: our own sources must build free of warnings.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLOMAR_WERROR="${VELLOMAR_WERROR:-OFF}" "${EXTRA[@]}"
cmake --build "$BUILD" -j"$JOBS"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The leak checker reads each thread's dynamic TLS at exit; with the image
# plugins Qt loads and unloads, a stale entry there can crash the checker
# itself (depending on memory layout), so thread storage is left out.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:use_tls=0"
# A hung test must fail the run, not stall it.
ctest --test-dir "$BUILD" --output-on-failure --timeout 300 -j"$JOBS"
if [ "${1:-}" = "--sanitize" ]; then
  # Thumbnails of files are drawn on worker threads (in the core, and by the
  # project browser's icon cache while its file model reads the folder on a
  # thread of its own), undo packs and unpacks floors on threads of their
  # own, a plain load reads its floors on several threads, and the plan is
  # drawn in bands on several threads: those tests
  # also run under
  # ThreadSanitizer, which the address sanitizer cannot share a build with.
  TSAN_BUILD=build/tsan
  cmake -S . -B "$TSAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLOMAR_BENCH=OFF -DVELLOMAR_GUI=OFF \
    -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_C_FLAGS=-fsanitize=thread \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
  cmake --build "$TSAN_BUILD" -j"$JOBS" --target tests_app tests_document tests_project tests_gui
  TSAN_OPTIONS=halt_on_error=1 "$TSAN_BUILD/tests/tests_app" \
    --gtest_filter='CoreThumbnails.ThumbnailsOfFilesDrawnOnSeveralThreads*'
  # The toolkit's libraries are not instrumented: what they do among their own
  # threads is left out, and the icon cache tells the sanitizer the order its
  # readers' start and wait make.
  TSAN_OPTIONS="halt_on_error=1 ignore_noninstrumented_modules=1" "$TSAN_BUILD/tests/tests_project" \
    --gtest_filter='IconCache.*:ProjectBrowserDlg.*'
  TSAN_OPTIONS=halt_on_error=1 "$TSAN_BUILD/tests/tests_document" --gtest_filter='UndoTest.*:ParallelLoad.*:LoadKeepsSavedBytes.*'
  # The plan drawn in bands on the band threads, each band with a painter of
  # its own over the rows of one picture.
  TSAN_OPTIONS="halt_on_error=1 ignore_noninstrumented_modules=1" "$TSAN_BUILD/tests/tests_gui" \
    --gtest_filter='PlanDrawBands.*:PlanBandThreads.*'
fi
