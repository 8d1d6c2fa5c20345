#!/usr/bin/env bash
# The README's way to an installed program, from a build folder that holds no
# build yet: what the run command builds (scripts/build.sh) and nothing else,
# then `cmake --install <build> --prefix ~/.local` as a user who is not root.
# The install must end well and hold the program, its manual page, the
# licence and a valid menu entry; an install from a folder that lacks a built
# file must stop before it writes one. Then the rest of the build is made (what
# scripts/test.sh would build next, so that CI builds nothing twice), and its
# install must hold the same files.
# As root the installs run as the unprivileged user nobody, with a home of its
# own, where the folders are readable for others (as a clone outside a
# private home is), and as root where they are not.
# Usage: scripts/check-run-install.sh [build folder, default build/release]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:-$repo/build/release}
mkdir -p "$build"
build="$(cd "$build" && pwd)"
if [ -e "$build/build.ninja" ]; then
  echo "$build already holds a build: the run command's targets cannot be checked alone there"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
id=app.vellomar.Vellomar

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
fi
# A login of the user: a home of its own, nothing of the caller's desktop.
install_as_user() { # <home> <log>
  mkdir -p "$1"
  [ ${#as_user[@]} -eq 0 ] || chown nobody: "$1"
  env -i PATH="$PATH" HOME="$1" LANG=C.UTF-8 "${as_user[@]}" \
    cmake --install "$build" --prefix "$1/.local" > "$2" 2>&1
}
files_of() { (cd "$1" && find . \( -type f -o -type l \) | sort); }

scripts="$repo/scripts"
start=$SECONDS
"$scripts/build.sh" "$build" > "$work/build.log" 2>&1 || { tail -n 60 "$work/build.log"; exit 1; }
echo "the run command's targets built in $((SECONDS - start)) s"
if [ ${#as_user[@]} -gt 0 ] && ! "${as_user[@]}" test -r "$build/cmake_install.cmake" -a -r "$repo/LICENSE"; then
  # A clone inside a private home (root's own) is closed to other users:
  # the installs then run as root, still each into a home of its own.
  echo "nobody cannot read $build or $repo (a clone inside a private home): the installs run as $(id -un)"
  as_user=()
fi
if [ ${#as_user[@]} -gt 0 ]; then
  # The one file an install writes into the build folder, which a user who
  # built the folder owns.
  touch "$build/install_manifest.txt"
  chown nobody: "$build/install_manifest.txt"
fi

# Without the manual page (as after the run command of before) the install
# names what is missing and writes nothing.
page="$build/man/vellomar.1"
[ -s "$page" ] || { echo "the run command did not build the manual page"; exit 1; }
mv "$page" "$page.away"
if install_as_user "$work/lacking" "$work/lacking.log"; then
  mv "$page.away" "$page"
  echo "an install without the manual page ended well"; cat "$work/lacking.log"; exit 1
fi
mv "$page.away" "$page"
grep -q "man/vellomar.1" "$work/lacking.log" || { echo "the failed install did not name the manual page"; cat "$work/lacking.log"; exit 1; }
[ -z "$(files_of "$work/lacking")" ] || { echo "a failed install left files:"; files_of "$work/lacking"; exit 1; }
echo "an install from a folder without the manual page stops before it writes a file, naming it"

home="$work/run"
prefix="$home/.local"
install_as_user "$home" "$work/run.log" || { echo "the install after the run command failed:"; cat "$work/run.log"; exit 1; }
[ -x "$prefix/bin/vellomar" ] || { echo "no program at $prefix/bin/vellomar"; exit 1; }
"$scripts/check-man-page.sh" "$prefix/share/man/man1/vellomar.1" "$prefix/bin/vellomar"
for doc in LICENSE docs/third-party.md; do
  cmp -s "$repo/$doc" "$prefix/share/doc/vellomar/$(basename "$doc")" ||
    { echo "share/doc/vellomar lacks $doc"; exit 1; }
done
echo "the licence and the list of third-party parts are in share/doc/vellomar"
entry="$prefix/share/applications/$id.desktop"
cmp -s "$repo/resources/desktop/$id.desktop" "$entry" || { echo "no menu entry at $entry"; exit 1; }
# Clean: not even a hint.
desktop-file-validate "$entry" > "$work/validate.log" 2>&1 || true
[ ! -s "$work/validate.log" ] || { echo "desktop-file-validate on the menu entry:"; cat "$work/validate.log"; exit 1; }
echo "the menu entry is installed and desktop-file-validate finds nothing in it"
files_of "$prefix" > "$work/run.files"

start=$SECONDS
cmake --build "$build" -j"${VELLOMAR_JOBS:-$(nproc)}" > "$work/full.log" 2>&1 || { tail -n 60 "$work/full.log"; exit 1; }
echo "the rest of the build made in $((SECONDS - start)) s"
install_as_user "$work/full" "$work/full-install.log" || { echo "the install of the full build failed:"; cat "$work/full-install.log"; exit 1; }
files_of "$work/full/.local" > "$work/full.files"
if ! diff "$work/full.files" "$work/run.files" > "$work/files.diff"; then
  echo "the install after the run command differs from the full build's (< full build only, > run command only):"
  cat "$work/files.diff"; exit 1
fi
echo "the install after the run command holds the same $(wc -l < "$work/run.files") files as a full build's"
