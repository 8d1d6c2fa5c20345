#!/usr/bin/env bash
# Proves that a plain clone builds and passes the X3D tests on its own: the
# committed state (HEAD) is cloned into a fresh temporary folder with nothing
# beside it, configured, and the X3D tests' programs are built and run there.
#   scripts/check-clone.sh [folder for the temporary clone, default: the system's temporary folder]
# The folder is given as a build folder by the test, so that the compiler
# cache (whose base folder covers the checkout) can reuse the objects.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
parent="${1:-${TMPDIR:-/tmp}}"
mkdir -p "$parent"
parent="$(cd "$parent" && pwd)"
# The warnings setting of that build, so the cached objects fit.
werror="${VELLOMAR_WERROR:-$(sed -n 's/^VELLOMAR_WERROR:BOOL=//p' "$parent/CMakeCache.txt" 2>/dev/null || true)}"
work="$(mktemp -d "$parent/clone-check.XXXXXX")"
trap 'rm -rf "$work"' EXIT
clone="$work/vellomar"

git clone --quiet --no-checkout "$here" "$clone"
git -C "$clone" checkout --quiet --detach "$(git -C "$here" rev-parse HEAD)"
# Nothing but the clone in the folder: a build or test that reaches outside
# the repository finds nothing there.
if [ "$(ls -A "$work")" != "vellomar" ]; then
  echo "the temporary folder holds more than the clone" >&2
  exit 1
fi

# Only what the X3D tests need: no desktop program, engine, web viewers or
# benchmarks.
jobs="${VELLOMAR_JOBS:-$(( $(nproc) > 1 ? $(nproc) / 2 : 1 ))}"
cmake -S "$clone" -B "$clone/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELLOMAR_WERROR="${werror:-OFF}" -DVELLOMAR_GUI=OFF -DVELLOMAR_BENCH=OFF -DVELLOMAR_FETCH_WEB_VIEWERS=OFF \
  -DVELLOMAR_CGE_SOURCE="$work/no-engine" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; exit 1; }
cmake --build "$clone/build/release" -j"$jobs" --target tests_objects tests_document tests_app \
  >"$work/build.log" 2>&1 || { tail -n 60 "$work/build.log" >&2; exit 1; }

export QT_QPA_PLATFORM=offscreen
filter='X3dValidation.*:BuildingScene.*:CoreX3dScene.*'
status=0
for program in tests_objects tests_document tests_app; do
  out="$work/$program.log"
  (cd "$work" && "$clone/build/release/tests/$program" --gtest_filter="$filter" --gtest_brief=1) >"$out" 2>&1 ||
    status=1
  cat "$out"
  # A filter that matched nothing would pass without testing anything.
  grep -qE '^\[  PASSED  \] [1-9][0-9]* test' "$out" || { echo "$program ran none of $filter" >&2; status=1; }
done
[ "$status" -eq 0 ] && echo "The X3D tests pass in a plain clone of $(git -C "$here" rev-parse --short HEAD)."
exit "$status"
