#!/usr/bin/env bash
# Places the two web X3D viewers that exported 3D pages use into
# resources/web/, from the npm registry at pinned versions, so that a page
# works offline. The packed files are large and are not kept in git; the
# build runs this (it does nothing when the versions are in place).
#   tools/fetch_web_viewers.sh [target folder]
set -euo pipefail
X_ITE_VERSION=15.0.1
X3DOM_VERSION=1.8.3
here="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:-$here/resources/web}"
mkdir -p "$target"

have() { [ -f "$target/$1/VERSION" ] && [ "$(cat "$target/$1/VERSION")" = "$2" ]; }
if have x_ite "$X_ITE_VERSION" && have x3dom "$X3DOM_VERSION"; then
  exit 0
fi
# Without npm or the registry the build goes on: exported pages then name a
# viewer that is not beside them, and the browser test says it is skipped.
if ! command -v npm >/dev/null 2>&1; then
  echo "warning: npm is missing; the web X3D viewers are not fetched" >&2
  exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if ! (cd "$work" && npm pack --silent "x_ite@$X_ITE_VERSION" "x3dom@$X3DOM_VERSION" >/dev/null); then
  echo "warning: npm pack failed; the web X3D viewers are not fetched" >&2
  exit 0
fi

# X_ITE: the minified viewer with the components and assets it loads at run
# time; the sources, maps, typings and archives stay out.
rm -rf "$target/x_ite" && mkdir -p "$target/x_ite" "$work/x_ite"
tar xzf "$work/x_ite-$X_ITE_VERSION.tgz" -C "$work/x_ite"
(cd "$work/x_ite/package/dist" &&
  find . -type f \( -name '*.min.js' -o -path './assets/*' -o -name 'x_ite.css' \) \
    ! -name '*.map' ! \( -path './assets/components/*' ! -name '*.min.js' \) -print0 |
  xargs -0 cp --parents -t "$target/x_ite")
cp "$work/x_ite/package/LICENSE.md" "$target/x_ite/LICENSE.md"
cp -r "$work/x_ite/package/LICENSES" "$target/x_ite/"
(cd "$target/x_ite" && find . -type f ! -name MANIFEST ! -name VERSION | sed 's|^\./||' | sort > MANIFEST)
echo "$X_ITE_VERSION" > "$target/x_ite/VERSION"

rm -rf "$target/x3dom" && mkdir -p "$target/x3dom" "$work/x3dom"
tar xzf "$work/x3dom-$X3DOM_VERSION.tgz" -C "$work/x3dom"
cp "$work/x3dom/package/x3dom.js" "$work/x3dom/package/x3dom.css" "$target/x3dom/"
# The package carries no licence file of its own; its README and package.json
# name the licence, which is recorded beside the copy.
{ echo "x3dom $X3DOM_VERSION, from the npm registry."
  grep -o '"license": *"[^"]*"' "$work/x3dom/package/package.json"
  sed -n '/^## License/,$p' "$work/x3dom/package/README.md"; } > "$target/x3dom/LICENSE.txt"
(cd "$target/x3dom" && find . -type f ! -name MANIFEST ! -name VERSION | sed 's|^\./||' | sort > MANIFEST)
echo "$X3DOM_VERSION" > "$target/x3dom/VERSION"
