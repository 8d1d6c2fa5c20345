#!/usr/bin/env bash
# Lists every include of a core header that points from a lower floor of the
# core to a higher one, and fails when there is one. The build refuses such
# includes in the sources it compiles; this also catches headers that no
# source of their floor includes yet.
set -euo pipefail
cd "$(dirname "$0")/.."
rank() {
  case "$1" in
    foundation) echo 0 ;; graphics) echo 1 ;; walls) echo 2 ;; objects) echo 3 ;;
    document) echo 4 ;; libraries|editors) echo 5 ;; app) echo 6 ;; *) echo -1 ;;
  esac
}
bad=0
while IFS= read -r line; do
  file=${line%%:*}
  rest=${line#*:}
  lineno=${rest%%:*}
  target=$(sed -E 's/.*#[[:space:]]*include[[:space:]]*"([a-z]+)\/.*/\1/' <<<"$rest")
  floor=$(cut -d/ -f2 <<<"$file")
  from=$(rank "$floor"); to=$(rank "$target")
  [ "$to" -lt 0 ] && continue
  # Siblings (libraries and editors) may not see each other either.
  if [ "$to" -gt "$from" ] || { [ "$to" -eq "$from" ] && [ "$target" != "$floor" ]; }; then
    echo "$file:$lineno: $floor includes $target: ${rest#*:}"
    bad=$((bad + 1))
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' core --include='*.h' --include='*.cpp')
if [ "$bad" -gt 0 ]; then
  echo "$bad include(s) point upward through the core's floors"
  exit 1
fi
echo "The core's includes point downward only"
