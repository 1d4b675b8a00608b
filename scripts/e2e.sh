#!/usr/bin/env bash
# End-to-end tests: runs the Windows build's tests (ctest, under Wine through
# scripts/wine-run.sh) on a three-monitor virtual desktop, one test at a time
# because they share the desktop and the keyboard.
#
#   e2e.sh WIN64_BUILD_DIR [CTEST_ARGS...]     (e.g. -R monitor_probe)
#
# The desktop goes on $VANTRY_DISPLAY or the first free display and is stopped
# at the end, also on failure or interrupt; a desktop of layout three that
# scripts/desktop.sh already runs on $VANTRY_DISPLAY is used and left running.
# Wine prefix: $VANTRY_WINEPREFIX, else build/test-wineprefix, so that tests
# never share a session with a Vantry started by `make run`.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
die() { echo "e2e: $*" >&2; exit 1; }

(($# >= 1)) || die "usage: e2e.sh WIN64_BUILD_DIR [CTEST_ARGS...]"
build_dir=$1
shift
[[ -f $build_dir/CTestTestfile.cmake ]] || die "$build_dir is not a configured build (make win64)"

export VANTRY_WINEPREFIX=${VANTRY_WINEPREFIX:-$repo/build/test-wineprefix}

desktop=$repo/scripts/desktop.sh
if [[ -n ${VANTRY_DISPLAY:-} ]] && bash "$desktop" status 2>/dev/null | grep -q "layout=three"; then
  echo "e2e: using the running desktop on $VANTRY_DISPLAY" >&2
else
  VANTRY_DISPLAY=$(bash "$desktop" start three) || die "the virtual desktop did not start"
  export VANTRY_DISPLAY
  trap 'bash "$desktop" stop "$VANTRY_DISPLAY" || true' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
fi
export VANTRY_DISPLAY
"$repo/scripts/wine-run.sh" --prepare || die "the Wine prefix $VANTRY_WINEPREFIX could not be created"

status=0
# A hung test must not hold the desktop for ctest's default 25 minutes; a test
# that needs longer sets its own TIMEOUT property.
ctest --test-dir "$build_dir" --output-on-failure -j1 --no-tests=error \
  --timeout "${VANTRY_E2E_TIMEOUT:-300}" "$@" || status=$?
exit "$status"
