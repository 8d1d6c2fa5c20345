#!/usr/bin/env bash
# Builds the 3D engine's C library, libcastleengine.so, from the engine's
# packaged sources (Debian castle-game-engine-src) with the Free Pascal
# compiler, together with our own operations (engine/*.pas) and our mends of
# the engine's own units (engine/*.patch, applied to copies of them).
#
#   scripts/build-engine.sh OUTPUT_DIR
#
# The library lands in OUTPUT_DIR/libcastleengine.so; the compiler's units and
# the build log stay in OUTPUT_DIR too, so a rebuild after a change of our
# unit only recompiles that. Nothing is done when the library is newer than
# every input (the engine's sources, engine/*.pas, this script).
# CGE_SRC names another copy of the engine's sources.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 OUTPUT_DIR" >&2
  exit 2
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(dirname "$here")"
ours="$repo/engine"
src="${CGE_SRC:-/usr/src/castle-game-engine-7.0}"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
lib="$out/libcastleengine.so"
lpr="$src/deprecated_library/castleengine.lpr"

if [ ! -f "$lpr" ]; then
  echo "build-engine: the engine's sources are not at $src (install castle-game-engine-src)" >&2
  exit 1
fi
if ! command -v fpc >/dev/null 2>&1; then
  echo "build-engine: the Free Pascal compiler is missing (install fp-compiler fp-units-gfx)" >&2
  exit 1
fi

if [ -f "$lib" ] && [ -z "$(find "$src" "$ours" "${BASH_SOURCE[0]}" -newer "$lib" -print -quit)" ]; then
  echo "build-engine: $lib is up to date"
  exit 0
fi

# The engine's library project, with our unit used and its operations
# exported beside the engine's own. A copy in the build folder: the packaged
# sources stay untouched.
gen="$out/src"
mkdir -p "$gen"
extras=(CGE_GetCastleEngineVersion CGE_SaveSceneToFile CGE_SetAutoTouchInterface
  CGE_SetNavigationInputShortcut CGE_SetWalkNavigationMouseDragMode
  CGE_SetNodeFieldValue_SFBool CGE_SetNodeFieldValue_SFInt32
  CGE_SetNodeFieldValue_SFVec3f CGE_SetNodeFieldValue_MFVec3f CGE_VellomarSyncEnvironment
  CGE_CanDrawShadowMaps CGE_SetSceneShadowMaps)
export_lines=""
for name in "${extras[@]}"; do export_lines+="  $name,\\n"; done
# Our CGE_MoveToViewpoint replaces the engine's, which leaves the camera alone.
sed -e 's/^uses CTypes, /uses CTypes, vellomar_engine_extras, /' \
    -e "s/^exports\$/exports\\n$export_lines/" \
    -e "s/^  CGE_MoveToViewpoint,\$/  VellomarMoveToViewpoint name 'CGE_MoveToViewpoint',/" \
    "$lpr" > "$gen/castleengine.lpr"
if ! grep -q '^uses CTypes, vellomar_engine_extras, ' "$gen/castleengine.lpr" \
   || [ "$(grep -c '^  CGE_GetCastleEngineVersion,$' "$gen/castleengine.lpr")" -ne 1 ] \
   || ! grep -q "^  VellomarMoveToViewpoint name 'CGE_MoveToViewpoint',\$" "$gen/castleengine.lpr"; then
  echo "build-engine: $lpr no longer has the uses and exports clauses this script extends" >&2
  exit 1
fi

# Our mends of the engine's units: each patch names files of the engine's
# tree; they are copied into the build folder, patched there and found before
# the packaged ones.
patched="$gen/patched"
rm -rf "$patched"
mkdir -p "$patched"
patch_dirs=()
for p in "$ours"/*.patch; do
  [ -e "$p" ] || continue
  while read -r file; do
    mkdir -p "$patched/$(dirname "$file")"
    [ -f "$patched/$file" ] || cp "$src/$file" "$patched/$file"
    patch_dirs+=("$patched/$(dirname "$file")")
  done < <(sed -n 's|^+++ b/\([^[:space:]]*\).*|\1|p' "$p")
  if ! patch -s -p1 -d "$patched" < "$p"; then
    echo "build-engine: $p no longer applies to the engine's sources at $src" >&2
    exit 1
  fi
done

# The engine's source folders: units and include files side by side.
dirs=(base base/unix base_rendering base_rendering/glsl/generated-pascal common_includes
  scene scene/glsl/generated-pascal scene/load scene/load/collada scene/load/pasgltf
  scene/load/spine scene/x3d scene/x3d/auto_generated_node_helpers
  scene/x3d/auto_generated_teapot images fonts fonts/data window window/unix ui ui/designs
  audio audio/openal audio/ogg_vorbis audio/fmod files files/indy services transform
  physics physics/kraft castlescript deprecated_units
  base/auto_generated_persistent_vectors base_rendering/auto_generated_persistent_vectors
  scene/auto_generated_persistent_vectors transform/auto_generated_persistent_vectors
  ui/auto_generated_persistent_vectors
  vampyre_imaginglib/src/Source vampyre_imaginglib/src/Source/ZLib
  vampyre_imaginglib/src/Source/JpegLib vampyre_imaginglib/src/Extensions)
paths=("-Fu$ours" "-Fi$ours")
for d in $(printf '%s\n' "${patch_dirs[@]}" | sort -u); do paths+=("-Fu$d" "-Fi$d"); done
for d in "${dirs[@]}"; do
  if [ -d "$src/$d" ]; then paths+=("-Fu$src/$d" "-Fi$src/$d"); fi
done

flags=(-fPIC -dRELEASE -dCASTLE_WINDOW_LIBRARY -Mobjfpc -Sh -dDONT_LINK_JPEG2000)
units="$out/units"
# Units compiled with other flags (or another engine) must not be reused:
# the window backend and position-independent code are fixed at compile time.
stamp="${flags[*]} $src $(cat "$ours"/*.patch 2>/dev/null | cksum)"
if [ ! -f "$units/flags" ] || [ "$(cat "$units/flags")" != "$stamp" ]; then
  rm -rf "$units"
  mkdir -p "$units"
  echo "$stamp" > "$units/flags"
fi

tmp="$out/tmp"
rm -rf "$tmp"
mkdir -p "$tmp"
log="$out/build.log"
start=$(date +%s)
if ! fpc "${flags[@]}" "${paths[@]}" -FU"$units" -FE"$tmp" -o"$tmp/libcastleengine.so" \
     "$gen/castleengine.lpr" > "$log" 2>&1; then
  grep -E 'Error|Fatal' "$log" | head -20 >&2 || tail -20 "$log" >&2
  echo "build-engine: compiling the engine failed; the whole log is $log" >&2
  exit 1
fi
# Replaced in one step, so a failed build never leaves half a library behind.
mv -f "$tmp/libcastleengine.so" "$lib"
rm -rf "$tmp"
echo "build-engine: built $lib in $(( $(date +%s) - start )) s"
