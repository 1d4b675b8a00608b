#!/usr/bin/env bash
# An interrupted end-to-end run leaves the program folder that `make run` and
# users take Vantry from byte for byte as it was: the runner is interrupted
# (Ctrl-C) or killed outright while hook_e2e has its own keymap.dat and
# command.tbl written, and bin/ is compared file by file afterwards.
#
#   interrupted_e2e_test.sh WIN64_BUILD_DIR
set -uo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'if ((failures)); then echo "logs kept in $work"; else rm -rf "$work"; fi; finish' EXIT

win64=$(realpath -m "${1:?usage: interrupted_e2e_test.sh WIN64_BUILD_DIR}")
bin=$win64/bin
copy=$win64/test-folders/hook_e2e
[[ -f $bin/hook_e2e.exe ]] || { echo "no $bin/hook_e2e.exe: build first (make win64)"; exit 1; }

snapshot() { (cd "$bin" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
test_has_written() { [[ -f $copy/keymap.dat ]] && ! cmp -s "$copy/keymap.dat" "$bin/keymap.dat"; }
# The desktop a killed run left: the one recorded with the runner as its owner.
desktop_of() {
  local f
  for f in /tmp/vantry-desktops/*/state; do
    [[ $(sed -n 's/^owner_pid=//p' "$f" 2>/dev/null) == "$1" ]] && sed -n 's/^display=//p' "$f"
  done
}

before=$(snapshot)
for signal in ${SIGNALS:-INT KILL}; do
  rm -rf "$copy"
  # Its own process group, as a terminal gives one: the signal reaches the
  # runner, ctest, the test program and Wine's loader together. A background
  # job of a script ignores SIGINT; one started from a terminal does not.
  setsid env --default-signal=INT bash "$repo/scripts/e2e.sh" "$win64" -R '^hook_e2e$' >"$work/e2e-$signal.log" 2>&1 &
  runner=$!
  if ! wait_until 180 test_has_written; then
    check "SIG$signal: hook_e2e wrote its own keymap.dat within 180 s (log: $(tail -3 "$work/e2e-$signal.log" | paste -sd' '))" false
    kill -KILL -- "-$runner" 2>/dev/null
    wait "$runner" 2>/dev/null
    remember_display "$(desktop_of "$runner")"
    continue
  fi
  display=$(desktop_of "$runner")
  kill "-$signal" -- "-$runner"
  interrupted=$SECONDS
  wait "$runner" 2>/dev/null
  echo "     (SIG$signal: the runner ended $((SECONDS - interrupted)) s after the signal)"
  check "SIG$signal in mid-test: the test's copy has its own keymap.dat" test_has_written
  check "SIG$signal in mid-test: bin/ is byte for byte as before" test "$(snapshot)" = "$before"
  check "SIG$signal in mid-test: no folder or file of the test in bin/" \
    test -z "$(find "$bin" -mindepth 1 -newer "$bin/hook_e2e.exe" ! -name '*.exe' ! -name '*.dll' ! -name '*.dat' ! -name '*.tbl')"
  if [[ $signal == INT ]]; then
    check "SIGINT: the runner stopped its desktop $display" wait_until 20 test ! -e "/tmp/.X${display#:}-lock"
  fi
  remember_display "$display"
done
