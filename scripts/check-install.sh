#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program
# off-screen on the installed sample, in a home of its own: it must take its
# data (the object library above all) from the prefix's share/vellomar.
# Usage: scripts/check-install.sh <build folder>
set -euo pipefail
build=${1:?build folder}
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
pid=
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log"
program="$prefix/bin/vellomar"
[ -x "$program" ] || { echo "no program installed at $program"; exit 1; }
mkdir -p "$work/home/.local/share/vellomar"
# A user who has chosen a language and a country: no start-up question waits.
printf '[Options]\nLanguage=1033\nCountry=US\n' > "$work/home/.local/share/vellomar/config.ini"
HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config" \
  QT_QPA_PLATFORM=offscreen "$program" "$prefix/share/vellomar/samples/Sample.vep" > "$work/out.log" 2>&1 &
pid=$!
log="$work/home/.local/share/vellomar/veerrlog.txt"
for _ in $(seq 1 200); do
  grep -q "StartTimer - after checking for crashes" "$log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=
[ -f "$log" ] || { echo "the program wrote no log"; cat "$work/out.log"; exit 1; }
folder=$(sed -n "s/^.*| Init - data folder: //p" "$log" | head -n 1)
objects=$(sed -n "s/^.*| Init - library objects: //p" "$log" | head -n 1)
echo "data folder: $folder; library objects: $objects"
[ "$folder" = "$prefix/share/vellomar/" ] || { echo "the installed program did not use its prefix's data"; exit 1; }
[ "${objects:-0}" -gt 0 ] || { echo "the installed program found no object library"; exit 1; }
grep -q "StartTimer - after checking for crashes" "$log" || { echo "the program did not finish starting"; cat "$log"; exit 1; }
echo "installed program finds its data"
