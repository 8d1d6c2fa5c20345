#!/usr/bin/env bash
# Builds the program and what it runs with, which is also all that the
# install takes (scripts/build.sh), and starts it; without arguments it opens
# the sample project as an untitled copy (the shipped file stays as it is,
# and Save asks for a name).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh build/release
if [ $# -eq 0 ]; then
  set -- "$PWD/resources/samples/Sample.vep"
fi
exec build/release/gui/vellomar "$@"
