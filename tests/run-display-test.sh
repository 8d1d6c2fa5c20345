#!/usr/bin/env bash
# Runs a display test program under a virtual X server. Once in many runs the
# process was taken down by a signal as the first engine window came up on the
# software OpenGL stack (never again under a debugger); such a run is reported
# and the program runs once more. A failed assertion is never run again.
set -u
run() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }
run "$@"
rc=$?
if [ "$rc" -gt 128 ]; then
  echo "display test ended by signal $((rc - 128)); running it once more" >&2
  run "$@"
  rc=$?
fi
exit "$rc"
