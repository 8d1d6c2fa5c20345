#!/usr/bin/env bash
# Checks a manual page against the program it describes: man renders it
# without a warning, and every option the program's --help lists is in it.
# Usage: scripts/check-man-page.sh <manual page> <program>
set -euo pipefail
page=${1:?manual page}
program=${2:?program}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -s "$page" ] || { echo "no manual page at $page"; exit 1; }
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2> "$work/warnings" | col -b > "$work/page.txt"
if [ -s "$work/warnings" ]; then
  echo "man warned while rendering $page:"; cat "$work/warnings"; exit 1
fi
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help > "$work/help.txt"
# The option lines of --help: "  -h, --help, -?  Shows ..."
grep -oE '^  -[^ ]+(, -[^ ]+)*' "$work/help.txt" | tr ',' '\n' | tr -d ' ' | grep . > "$work/options" || true
[ -s "$work/options" ] || { echo "the program's --help lists no options"; cat "$work/help.txt"; exit 1; }
missing=0
while read -r option; do
  grep -qF -- "$option" "$work/page.txt" || { echo "the manual page lacks $option"; missing=1; }
done < "$work/options"
[ "$missing" -eq 0 ] || exit 1
echo "the manual page renders cleanly and names all $(wc -l < "$work/options") options of --help"
