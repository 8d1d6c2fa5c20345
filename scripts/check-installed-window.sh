#!/usr/bin/env bash
# Run inside a virtual X display by check-install.sh: starts the installed
# program as a desktop starts it, checks that its window carries the
# program's icon, presses F5 and waits until the 3D view shows the project
# through the engine library found in the prefix's lib/vellomar.
# Usage: scripts/check-installed-window.sh <prefix> <empty work folder>
set -euo pipefail
prefix=${1:?prefix}
work=${2:?work folder}
home="$work/home"
mkdir -p "$home/.local/share/vellomar"
printf '[Options]\nLanguage=1033\nCountry=US\n' > "$home/.local/share/vellomar/config.ini"
log="$home/.local/share/vellomar/veerrlog.txt"
pid=
trap 'kill "$pid" 2>/dev/null || true' EXIT
HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
  QT_QPA_PLATFORM=xcb VELLOMAR_UNATTENDED=1 \
  "$prefix/bin/vellomar" "$prefix/share/vellomar/samples/Sample.vep" > "$work/out.log" 2>&1 &
pid=$!
wait_for() { # pattern, tenths of a second
  for _ in $(seq 1 "$2"); do
    grep -q -- "$1" "$log" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
wait_for "StartTimer - after checking for crashes" 600 ||
  { echo "the installed program did not finish starting"; cat "$log" "$work/out.log" 2>/dev/null; exit 1; }
window=$(xdotool search --onlyvisible --name 'Vellomar' | head -n 1)
[ -n "$window" ] || { echo "no window of the installed program"; exit 1; }
# The icon the desktop shows for the window: the program's own, at its sizes
# (a window without one has no _NET_WM_ICON and gets the desktop's generic one).
sizes=$(xprop -id "$window" -notype 32c _NET_WM_ICON | python3 -c '
import re, sys
text = sys.stdin.read()
values = [int(v) for v in re.findall(r"\d+", text.split("=", 1)[1])] if "=" in text else []
sizes, i = [], 0
while i + 1 < len(values):
    w, h = values[i], values[i + 1]
    sizes.append(f"{w}x{h}")
    i += 2 + w * h
print(" ".join(sizes))')
echo "window icon sizes: ${sizes:-none}"
for size in 16x16 32x32 48x48; do
  [[ " $sizes " == *" $size "* ]] || { echo "the window's icon lacks $size"; exit 1; }
done
# On X11 the desktop files the window under the entry whose StartupWMClass
# names the window's class (on Wayland the desktop file name does it).
wm_class=$(grep -m1 '^StartupWMClass=' "$prefix/share/applications/app.vellomar.Vellomar.desktop" | cut -d= -f2)
xprop -id "$window" WM_CLASS | grep -q "\"$wm_class\"\$" ||
  { echo "the window's class is not the entry's $wm_class"; xprop -id "$window" WM_CLASS; exit 1; }
wait_for "3D engine library" 600 || { echo "the engine library was never looked for"; cat "$log"; exit 1; }
engine="$prefix/lib/vellomar/libcastleengine.so"
grep -q "3D engine library loaded: $engine\$" "$log" ||
  { echo "the installed program did not load the engine from $engine"; grep "3D engine" "$log"; exit 1; }
echo "the engine was loaded from $engine"
xdotool windowfocus --sync "$window" 2>/dev/null || true

xdotool key F5
wait_for "3D: after SetScene" 600 || { echo "F5 opened no 3D view"; cat "$log" "$work/out.log"; exit 1; }
viewer=
for _ in $(seq 1 100); do
  viewer=$(xdotool search --onlyvisible --name '3D' | head -n 1 || true)
  [ -n "$viewer" ] && break
  sleep 0.1
done
[ -n "$viewer" ] || { echo "no 3D view window appeared"; exit 1; }
sleep 2
kill -0 "$pid" 2>/dev/null || { echo "the program ended with its 3D view open"; cat "$log" "$work/out.log"; exit 1; }
echo "the installed program shows its icon and opens its 3D view through the engine in lib/vellomar"
