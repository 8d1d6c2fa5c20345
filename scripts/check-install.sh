#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program
# off-screen on the installed sample, in a home of its own: it must take its
# data (the object library above all) from the prefix's share/vellomar.
# Before that it checks what the desktop takes from the prefix: the menu entry
# (validated), the icon at every size, the file kinds (resolved by xdg-mime
# over the prefix's MIME database), the manual page (rendered), the licence,
# and the engine library in lib/vellomar with the program's run path pointing
# there, the model measuring helper beside it; and, under a virtual X display, that the
# window carries the program's icon, F5 opens the 3D view through that engine
# and the helper measures a model with it.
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
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(dirname "$here")"
if [ -z "$hostile" ]; then
  id=app.vellomar.Vellomar
  entry="$prefix/share/applications/$id.desktop"
  [ -f "$entry" ] || { echo "no desktop entry at $entry"; exit 1; }
  desktop-file-validate "$entry" || { echo "the desktop entry is not valid"; exit 1; }
  grep -qx "Exec=vellomar %F" "$entry" || { echo "the desktop entry does not start vellomar with the files"; exit 1; }
  for size in 16 22 24 32 48 64 128 256 512; do
    [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || { echo "no ${size} px icon"; exit 1; }
  done
  [ -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || { echo "no scalable icon"; exit 1; }
  echo "desktop entry valid; icon at every size"
  # The file kinds, as a file manager asks for them: by name, and by content
  # for a file whose name says nothing.
  update-mime-database "$prefix/share/mime" > "$work/mime.log" 2>&1 || { cat "$work/mime.log"; exit 1; }
  kinds="$work/kinds"
  mkdir -p "$kinds"
  while read -r source type; do
    name=$(basename "$source")
    cp "$repo/$source" "$kinds/$name"
    cp "$repo/$source" "$kinds/unnamed-${name%.*}"
    for file in "$kinds/$name" "$kinds/unnamed-${name%.*}"; do
      found=$(env -u XDG_CURRENT_DESKTOP -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID -u DESKTOP_SESSION \
        XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$work/no-user-data" xdg-mime query filetype "$file")
      [ "$found" = "$type" ] || { echo "xdg-mime names $(basename "$file") $found, not $type"; exit 1; }
    done
  done <<KINDS
resources/samples/Sample.vep application/x-vellomar-project
resources/Library.vel application/x-vellomar-library
resources/Textures.vetl application/x-vellomar-texture-library
KINDS
  echo "project, library and texture library files resolve to their types by name and by content"
  # A double click on a project opens it in the program: the install made the
  # prefix's list of which entry opens which kind.
  opener=$(env -u XDG_CURRENT_DESKTOP -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID -u DESKTOP_SESSION \
    XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$work/no-user-data" XDG_CONFIG_HOME="$work/no-user-config" \
    xdg-mime query default application/x-vellomar-project)
  [ "$opener" = "$id.desktop" ] || { echo "a project opens with '$opener', not with $id.desktop"; exit 1; }
  echo "a project file opens with $opener"
  "$here/check-man-page.sh" "$prefix/share/man/man1/vellomar.1" "$program"
  cmp -s "$repo/LICENSE" "$prefix/share/doc/vellomar/LICENSE" || { echo "no licence in share/doc/vellomar"; exit 1; }
  echo "the licence is in share/doc/vellomar"
  engine="$prefix/lib/vellomar/libcastleengine.so"
  [ -f "$engine" ] || { echo "no engine library at $engine"; exit 1; }
  [ ! -e "$prefix/bin/libcastleengine.so" ] || { echo "the engine library is still installed beside the program"; exit 1; }
  readelf -d "$program" | grep -q 'R.*PATH.*\[\$ORIGIN/\.\./lib/vellomar\]' ||
    { echo "the program's run path does not point to lib/vellomar"; readelf -d "$program" | grep PATH; exit 1; }
  echo "the engine library is in lib/vellomar, where the program's run path points"
  helper="$prefix/lib/vellomar/vellomar-model-size"
  [ -x "$helper" ] || { echo "no model measuring helper at $helper"; exit 1; }
  [ ! -e "$prefix/bin/vellomar-model-size" ] || { echo "the model measuring helper is installed beside the program"; exit 1; }
  echo "the model measuring helper is in lib/vellomar, beside the engine"
  if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null; then
    mkdir -p "$work/window"
    xvfb-run -a -s "-screen 0 1600x1000x24" "$here/check-installed-window.sh" "$prefix" "$work/window"
    # The installed helper measures the sample chair with the installed engine.
    printf '{"engine":"%s","scene":"%s","config":"%s/","dpi":96}' "$prefix/lib/vellomar/castleengine" \
      "$repo/resources/samples/models/chair.gltf" "$work" > "$work/measure.json"
    xvfb-run -a env QT_QPA_PLATFORM=xcb "$helper" < "$work/measure.json" > "$work/measured.json" 2>/dev/null || true
    grep -q '"box":\[0,2,0,0\.8[0-9]*,0,1\]' "$work/measured.json" ||
      { echo "the installed helper did not measure the chair: $(cat "$work/measured.json")"; exit 1; }
    echo "the installed helper measures the sample chair"
  else
    echo "xvfb-run, xdotool or xprop missing: the window's icon and the 3D view were not checked"
  fi
fi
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
