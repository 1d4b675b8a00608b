#!/usr/bin/env bash
# Desktops are owned safely: two desktops started at the same instant from two
# checkouts get two displays, each served by the Xorg its own start made; a
# display in use is never taken; `make run` never joins a test run's desktop;
# `stop` without a display leaves a running test's desktop and ends a leftover
# one; `reset` puts a changed layout back, with every mode of the Monitor.
set -uo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'finish; rm -rf "$work"' EXIT

# A second checkout: its scripts record their own checkout as the owner.
other=$work/other
mkdir -p "$other"
cp -r "$repo/scripts" "$other/"

# --- two starts at the same instant -------------------------------------------
start_at_signal() {
  local checkout=$1 out=$2
  while [[ ! -e $work/go ]]; do sleep 0.01; done
  bash "$checkout/scripts/desktop.sh" start two --for test --owner $$ >"$out" 2>"$out.err"
}
start_at_signal "$repo" "$work/a" &
first=$!
start_at_signal "$other" "$work/b" &
second=$!
sleep 0.5
touch "$work/go"
wait "$first"; first_status=$?
wait "$second"; second_status=$?
a=$(cat "$work/a")
b=$(cat "$work/b")
remember_display "$a"
remember_display "$b"
check "the start from this checkout succeeded ($(tail -1 "$work/a.err"))" test "$first_status" -eq 0
check "the start from the other checkout succeeded ($(tail -1 "$work/b.err"))" test "$second_status" -eq 0
check "they got two displays ($a, $b)" test -n "$a" -a -n "$b" -a "$a" != "$b"
for d in "$a" "$b"; do
  check "$d is served by the Xorg its start recorded" test -n "$(lock_pid "$d")" -a "$(lock_pid "$d")" = "$(recorded_xorg_pid "$d")"
  check "$d is one X screen with two RandR monitors" \
    test "$(DISPLAY=$d xrandr --listactivemonitors | sed -n 's/^Monitors: //p')" = 2 -a \
    "$(xdpyinfo -display "$d" | sed -n 's/^number of screens: *//p')" = 1
done

# --- a display in use is never taken --------------------------------------------
xorg_of_a=$(recorded_xorg_pid "$a")
VANTRY_DISPLAY=$a bash "$repo/scripts/desktop.sh" start three >/dev/null 2>"$work/taken.err"
check "a start on $a, which is in use, is refused" test $? -ne 0
check "the desktop on $a still runs with its Xorg" test "$(lock_pid "$a")" = "$xorg_of_a" -a -e "/proc/$xorg_of_a"

# --- make run never joins a test run's desktop ------------------------------------
shown=$(bash "$repo/scripts/desktop.sh" display 2>/dev/null)
check "'desktop.sh display' (make run's choice) is not a test desktop (got '${shown:-none}')" \
  test "$shown" != "$a" -a "$shown" != "$b"
mkdir -p "$work/win64/bin"
VANTRY_DISPLAY=$a bash "$repo/scripts/run.sh" "$work/win64" >/dev/null 2>"$work/run.err"
check "make run on VANTRY_DISPLAY=$a (a test desktop) is refused" \
  grep -q "desktop of a running test or benchmark" "$work/run.err"
env -u VANTRY_DISPLAY DISPLAY="$a" bash "$repo/scripts/run.sh" "$work/win64" >/dev/null 2>"$work/run2.err"
check "make run on DISPLAY=$a (a test desktop) is refused" \
  grep -q "desktop of a running test or benchmark" "$work/run2.err"
check "run.sh built nothing for it" test ! -e "$work/win64/bin/Vantry.exe"

# --- stop without a display ---------------------------------------------------------
# The other checkout's `make stop`: its desktop $b belongs to a test run that still runs.
bash "$other/scripts/desktop.sh" stop >/dev/null 2>&1
check "'make stop' leaves $b, whose test run still runs" test "$(lock_pid "$b")" = "$(recorded_xorg_pid "$b")"
# A desktop whose test run was killed (its owner is gone) is a leftover that stop ends.
(exit 0) & gone=$!
wait "$gone"
leftover=$(bash "$other/scripts/desktop.sh" start two --for test --owner "$gone" 2>/dev/null)
remember_display "$leftover"
check "a desktop for a test run that is gone started ($leftover)" test -n "$leftover"
bash "$other/scripts/desktop.sh" stop >/dev/null 2>&1
check "'make stop' ends the leftover desktop $leftover" test ! -e "/tmp/.X${leftover#:}-lock"
check "... and still leaves $b" test "$(lock_pid "$b")" = "$(recorded_xorg_pid "$b")"

# --- reset and the modes --------------------------------------------------------------
geometry() { DISPLAY=$a xrandr --listactivemonitors | sed -n 's/^ *[0-9]*: *+\**\([A-Z0-9]*\) *\([0-9]*\)\/[0-9]*x\([0-9]*\)\/[0-9]*+\([0-9]*\)+\([0-9]*\).*/\1 \2x\3+\4+\5/p' | paste -sd' '; }
layout_two="DUMMY0 1024x768+0+0 DUMMY1 800x600+1024+0"
check "$a starts as layout two: $(geometry)" test "$(geometry)" = "$layout_two"
current_mode() { DISPLAY=$a xrandr | sed -n '/^DUMMY1 /,/^DUMMY2 /p' | sed -n 's/^ *\([0-9x_]*\) .*\*.*/\1/p' | head -1; }
for mode in 640x480 800x600 1024x768 1024x768_75 1280x1024; do
  DISPLAY=$a xrandr --output DUMMY1 --mode "$mode" --pos 1024x0
  check "DUMMY1 takes mode $mode ($(current_mode))" test "$(current_mode)" = "$mode"
  if [[ $mode == 1024x768_75 ]]; then
    check "1024x768_75 is 1024x768 at 75 Hz" bash -c "DISPLAY=$a xrandr | grep -q '^ *1024x768_75 *75\.[0-9]*\*'"
  fi
done
DISPLAY=$a xrandr --addmode DUMMY2 800x600
DISPLAY=$a xrandr --output DUMMY0 --pos 640x0 --output DUMMY1 --mode 640x480 --pos 0x0 --output DUMMY2 --mode 800x600 --pos 1664x0
bash "$repo/scripts/desktop.sh" reset "$a" 2>/dev/null
check "reset puts layout two back after a move, a mode change and a third output ($(geometry))" \
  test "$(geometry)" = "$layout_two"
DISPLAY=$a xrandr --output DUMMY1 --off
bash "$repo/scripts/desktop.sh" reset "$a" 2>/dev/null
check "reset brings a switched-off monitor back ($(geometry))" test "$(geometry)" = "$layout_two"
