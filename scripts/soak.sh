#!/usr/bin/env bash
# The soak run: bench/soak's soak_run.exe under Wine on a three-monitor
# desktop started for it, from its own copy of the program folder
# (scripts/test-program.sh), with the test build of Keyhold.dll for the part
# where the hook is dropped. Prints the figures; exits non-zero when the run
# could not do its work (a chord not answered, a dialog that did not open).
#
#   soak.sh WIN64_BUILD_DIR
#
# VANTRY_SOAK_SCALE multiplies every count of the run (1 when unset; 0.05 for
# a check of a few minutes). Desktop: $VANTRY_DISPLAY or the first free
# display; Wine prefix $VANTRY_WINEPREFIX, else build/test-wineprefix.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
die() { echo "soak: $*" >&2; exit 1; }

(($# == 1)) || die "usage: soak.sh WIN64_BUILD_DIR"
win64_dir=$1
program=$win64_dir/bin/soak_run.exe
[[ -f $program ]] || die "no $program (make win64)"
test_library=$(head -n 1 "$win64_dir/bench/soak_keyhold_test_build.txt" 2>/dev/null) ||
  die "the build does not say where the test build of Keyhold.dll is (make win64)"
[[ -f $test_library ]] || die "no test build of Keyhold.dll at $test_library"

export VANTRY_WINEPREFIX=${VANTRY_WINEPREFIX:-$repo/build/test-wineprefix}
desktop=$repo/scripts/desktop.sh
VANTRY_DISPLAY=$(bash "$desktop" start three --for bench --owner $$) || die "the virtual desktop did not start"
export VANTRY_DISPLAY
trap 'bash "$desktop" stop "$VANTRY_DISPLAY" || true' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
"$repo/scripts/wine-run.sh" --prepare || die "the Wine prefix $VANTRY_WINEPREFIX could not be created"
echo "=== soak_run.exe at scale ${VANTRY_SOAK_SCALE:-1} (under Wine on $VANTRY_DISPLAY)"
"$repo/scripts/test-program.sh" "$program" "$test_library"
