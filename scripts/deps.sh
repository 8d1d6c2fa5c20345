#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests use. As root it
# installs them; otherwise through sudo when sudo is there, and without either
# it names the missing packages and stops.
set -euo pipefail
PKGS=(cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-5compat-dev
  zlib1g-dev libutfcpp-dev libqrcodegencpp-dev libgtest-dev libbenchmark-dev libcgal-dev
  libpolyclipping-dev clang-14 libclang-rt-14-dev locales
  view3dscene libxml2-utils xvfb xauth libxtst6 openbox chromium firefox-esr
  libqt6opengl6-dev qt6-svg-dev qt6-translations-l10n
  castle-game-engine-src fp-compiler fp-units-gfx
  python3-cairo poppler-utils
  help2man man-db groff-base gdb desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl x11-utils xdotool
  patch libxcb1-dev python3-xlib)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The web viewers come from the npm registry. A Node.js from elsewhere brings
# its own npm, which Debian's npm package would conflict with.
command -v npm >/dev/null 2>&1 || missing+=(npm)
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  elif [ ${#missing[@]} -gt 0 ]; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
    exit 1
  fi
fi
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
# The number tests switch to a decimal-comma locale; make one available when
# we may (they skip their decimal-comma cases without it).
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  if [ -f /etc/locale.gen ] && { [ "$(id -u)" -eq 0 ] || [ -n "$SUDO" ]; }; then
    $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen || true
    $SUDO locale-gen >/dev/null 2>&1 || true
  fi
fi
