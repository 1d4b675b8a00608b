# Sourced by the script tests: checks that count failures, waiting for a
# condition, and the desktops a test started, stopped when it ends.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
failures=0
test_name=$(basename "$0" .sh)
started_displays=()

# check DESCRIPTION COMMAND...: runs the command; a non-zero status is a failure.
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok   $what"
  else
    echo "FAIL $what"
    failures=$((failures + 1))
  fi
}

# wait_until SECONDS COMMAND...: true once the command succeeds within the time.
wait_until() {
  local seconds=$1 i
  shift
  for ((i = 0; i < seconds * 10; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The desktops of the script tests take displays from :90 upward, away from the
# fixed displays that people and `make run` use.
export VANTRY_FIRST_AUTO_DISPLAY=${VANTRY_FIRST_AUTO_DISPLAY:-90}
unset VANTRY_DISPLAY

remember_display() { [[ -z $1 ]] || started_displays+=("$1"); }

stop_started_desktops() {
  local d
  for d in "${started_displays[@]}"; do
    bash "$repo/scripts/desktop.sh" stop "$d" >/dev/null 2>&1 || true
  done
}

# The pid recorded for the Xorg of display :N, and the pid in its lock file.
recorded_xorg_pid() { sed -n 's/^xorg_pid=//p' "/tmp/vantry-desktops/${1#:}/state" 2>/dev/null; }
lock_pid() { tr -d ' \n' < "/tmp/.X${1#:}-lock" 2>/dev/null; }

finish() {
  stop_started_desktops
  if ((failures)); then
    echo "$test_name: $failures check(s) failed"
    exit 1
  fi
  echo "$test_name: passed"
}
