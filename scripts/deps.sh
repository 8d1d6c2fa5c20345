#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; asks sudo when not root.
set -euo pipefail
PKGS=(cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-svg-dev libqt6opengl6-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-5compat-dev
  zlib1g-dev libutfcpp-dev libqrcodegencpp-dev libgtest-dev libbenchmark-dev libcgal-dev
  libpolyclipping-dev xvfb xauth mesa-utils clang-14 libclang-rt-14-dev locales
  view3dscene libxml2-utils)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
# The number tests switch to a decimal-comma locale; make one available when we may.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen || true
    $SUDO locale-gen >/dev/null 2>&1 || true
  fi
fi
