#!/usr/bin/env bash
# End-to-end tests: runs the Windows build's tests (ctest, under Wine through
# scripts/test-program.sh) on a three-monitor virtual desktop, one test at a
# time because they share the desktop and the keyboard.
#
#   e2e.sh WIN64_BUILD_DIR [CTEST_ARGS...]     (e.g. -R monitor_probe)
#
# The desktop goes on $VANTRY_DISPLAY or the first free display, is started for
# these tests alone and is stopped at the end, also on failure or interrupt. A
# desktop started by hand (scripts/desktop.sh start three) on $VANTRY_DISPLAY
# is used, put back to its layout and left running; one that `make run` or
# another test or benchmark run uses is not.
# Each test runs from its own copy of the program folder (test-program.sh), so
# nothing a test writes, even when it is killed, reaches WIN64_BUILD_DIR/bin.
# Wine prefix: $VANTRY_WINEPREFIX, else build/test-wineprefix, so that tests
# never share a session with a Vantry started by `make run`.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
die() { echo "e2e: $*" >&2; exit 1; }

(($# >= 1)) || die "usage: e2e.sh WIN64_BUILD_DIR [CTEST_ARGS...]"
build_dir=$1
shift
[[ -f $build_dir/CTestTestfile.cmake ]] || die "$build_dir is not a configured build (make win64)"

export VANTRY_WINEPREFIX
VANTRY_WINEPREFIX=$(realpath -m "${VANTRY_WINEPREFIX:-$repo/build/test-wineprefix}")

desktop=$repo/scripts/desktop.sh
reused=""
if [[ -n ${VANTRY_DISPLAY:-} ]] && description=$(bash "$desktop" role "$VANTRY_DISPLAY" 2>/dev/null); then
  read -r role layout owner <<<"$description"
  run_state=$repo/build/run/${VANTRY_DISPLAY#*:}.state
  run_pid=$(sed -n 's/^pid=//p' "$run_state" 2>/dev/null || true)
  stop_hint="'VANTRY_DISPLAY=$VANTRY_DISPLAY make stop' ends it"
  if [[ $role == run ]]; then
    die "the desktop on $VANTRY_DISPLAY is the one of 'make run'; $stop_hint, or choose another VANTRY_DISPLAY"
  elif [[ $role != manual && $owner == owner_alive=1 ]]; then
    die "a $role run uses the desktop on $VANTRY_DISPLAY; choose another VANTRY_DISPLAY"
  elif [[ $role != manual ]]; then
    die "the desktop on $VANTRY_DISPLAY was left by an interrupted $role run; $stop_hint"
  elif [[ $layout != layout=three ]]; then
    die "the desktop on $VANTRY_DISPLAY has $layout; the tests need three ('VANTRY_DISPLAY=$VANTRY_DISPLAY make stop' first)"
  elif [[ -n $run_pid ]] && kill -0 "$run_pid" 2>/dev/null; then
    die "the Vantry of 'make run' runs on $VANTRY_DISPLAY; stop it ('VANTRY_DISPLAY=$VANTRY_DISPLAY make stop') or choose another VANTRY_DISPLAY"
  fi
  echo "e2e: using the desktop started by hand on $VANTRY_DISPLAY" >&2
  reused=$VANTRY_DISPLAY
  # Leave it as found: layout back, no Wine session of the tests left on it.
  trap 'bash "$desktop" reset "$reused" || true; WINEPREFIX=$VANTRY_WINEPREFIX wineserver -k 2>/dev/null || true' EXIT
else
  VANTRY_DISPLAY=$(bash "$desktop" start three --for test --owner $$) || die "the virtual desktop did not start"
  export VANTRY_DISPLAY
  trap 'bash "$desktop" stop "$VANTRY_DISPLAY" || true' EXIT
fi
trap 'exit 130' INT
trap 'exit 143' TERM
export VANTRY_DISPLAY
"$repo/scripts/wine-run.sh" --prepare || die "the Wine prefix $VANTRY_WINEPREFIX could not be created"

# Ctrl-C ends the run at once: neither ctest nor a program under Wine ends on
# SIGINT by itself (ctest waits for the test until its timeout). So ctest runs
# in the background, and an interrupt ends ctest and the tests' Wine session.
ctest_pid=""
interrupt() {
  echo "e2e: interrupted; ending the running test" >&2
  [[ -n $ctest_pid ]] && kill -TERM "$ctest_pid" 2>/dev/null
  WINEPREFIX=$VANTRY_WINEPREFIX timeout 15 wineserver -k 2>/dev/null || true
  exit "$1"
}
trap 'interrupt 130' INT
trap 'interrupt 143' TERM

status=0
# A hung test must not hold the desktop for ctest's default 25 minutes; a test
# that needs longer sets its own TIMEOUT property.
ctest --test-dir "$build_dir" --output-on-failure -j1 --no-tests=error \
  --timeout "${VANTRY_E2E_TIMEOUT:-300}" "$@" </dev/null &
ctest_pid=$!
wait "$ctest_pid" || status=$?
exit "$status"
