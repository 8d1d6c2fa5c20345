#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program
# off-screen on the installed sample, in a home of its own: it must take its
# data (the object library above all) from the prefix's share/vellomar.
# With --hostile-library the download folder also holds a library that asks
# for far more objects than its size can hold: the program must skip it with
# a message naming it, load the rest and finish starting.
# Usage: scripts/check-install.sh <build folder> [--hostile-library]
set -euo pipefail
build=${1:?build folder}
hostile=${2:-}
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
shared="$work/home/.local/share/vellomar/Shared"
if [ "$hostile" = --hostile-library ]; then
  mkdir -p "$shared"
  # 100,000 bare object sections in about 1 MB.
  {
    printf '[LibSetup]\nLibName=hostile\nPage0=Hostile\n'
    seq 1 100000 | sed 's/^/[Part/; s/$/]/'
  } > "$shared/hostile.vel"
fi
# Nobody answers a message box: the program closes it itself.
HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config" \
  QT_QPA_PLATFORM=offscreen VELLOMAR_UNATTENDED=1 \
  "$program" "$prefix/share/vellomar/samples/Sample.vep" > "$work/out.log" 2>&1 &
pid=$!
log="$work/home/.local/share/vellomar/veerrlog.txt"
for _ in $(seq 1 600); do
  grep -q "StartTimer - after checking for crashes" "$log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
alive=yes
kill -0 "$pid" 2>/dev/null || alive=no
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=
[ -f "$log" ] || { echo "the program wrote no log"; cat "$work/out.log"; exit 1; }
[ "$alive" = yes ] || { echo "the program ended during its start"; cat "$log" "$work/out.log"; exit 1; }
folder=$(sed -n "s/^.*| Init - data folder: //p" "$log" | head -n 1)
objects=$(sed -n "s/^.*| Init - library objects: //p" "$log" | head -n 1)
echo "data folder: $folder; library objects: $objects"
[ "$folder" = "$prefix/share/vellomar/" ] || { echo "the installed program did not use its prefix's data"; exit 1; }
[ "${objects:-0}" -gt 0 ] || { echo "the installed program found no object library"; exit 1; }
grep -q "StartTimer - after checking for crashes" "$log" || { echo "the program did not finish starting"; cat "$log"; exit 1; }
if [ "$hostile" = --hostile-library ]; then
  grep -q "MsgBox - The library was skipped: | $shared/hostile.vel" "$log" ||
    { echo "no message named the skipped library"; cat "$log"; exit 1; }
  echo "the installed program skipped the hostile library with a message and started"
else
  echo "installed program finds its data"
fi
