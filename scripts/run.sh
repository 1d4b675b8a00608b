#!/usr/bin/env bash
# Starts Vantry under Wine and leaves it running.
#
#   run.sh WIN64_BUILD_DIR
#
# Display: $VANTRY_DISPLAY, else $DISPLAY, else the three-monitor virtual
# desktop (started when none runs, and left running). Vantry.exe runs detached
# with its output in build/run/vantry.log; `make stop` ends it and the desktop.
# Until the build has a Vantry.exe, the monitor probe runs instead.
# Wine prefix: $VANTRY_WINEPREFIX, else build/wineprefix.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
say() { echo "run: $*" >&2; }
die() { say "$*"; exit 1; }

(($# == 1)) || die "usage: run.sh WIN64_BUILD_DIR"
bin=$1/bin
desktop=$repo/scripts/desktop.sh
run_dir=$repo/build/run
mkdir -p "$run_dir"

export VANTRY_WINEPREFIX
VANTRY_WINEPREFIX=$(realpath -m "${VANTRY_WINEPREFIX:-$repo/build/wineprefix}")

# One Vantry per prefix: a second one would share the first one's Wine session.
for f in "$run_dir"/*.state; do
  [[ -f $f ]] || continue
  pid=$(sed -n 's/^pid=//p' "$f")
  if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
    if [[ $(sed -n 's/^prefix=//p' "$f") == "$VANTRY_WINEPREFIX" ]]; then
      running_on=$(sed -n 's/^display=//p' "$f")
      hint="make stop"
      [[ $(sed -n 's/^explicit=//p' "$f") == 1 ]] && hint="VANTRY_DISPLAY=$running_on make stop"
      die "Vantry already runs on $running_on (pid $pid); '$hint' ends it"
    fi
  else
    rm -f "$f"
  fi
done

stop_hint="make stop"
explicit=0
in_use() { [[ -e /tmp/.X${1#:}-lock ]]; }
if [[ -n ${VANTRY_DISPLAY:-} ]]; then
  display=$VANTRY_DISPLAY
  # A desktop asked for by number is only stopped when asked for by number.
  stop_hint="VANTRY_DISPLAY=$display make stop"
  explicit=1
  in_use "$display" || display=$(bash "$desktop" start three --for run) || die "the virtual desktop did not start"
elif [[ -n ${DISPLAY:-} ]]; then
  display=$DISPLAY
elif ! display=$(bash "$desktop" display 2>/dev/null); then
  display=$(bash "$desktop" start three --for run) || die "the virtual desktop did not start"
fi
export VANTRY_DISPLAY=$display
key=${display#*:}
key=${key//[^A-Za-z0-9.]/_}
run_state=$run_dir/$key.state
# The usual run logs to vantry.log; one on a display asked for by number keeps its own.
log=$run_dir/vantry.log
if ((explicit)); then log=$run_dir/vantry-$key.log; fi
say "display $display, Wine prefix $VANTRY_WINEPREFIX"
"$repo/scripts/wine-run.sh" --prepare || die "the Wine prefix $VANTRY_WINEPREFIX could not be created"

if [[ -f $bin/Vantry.exe ]]; then
  setsid "$repo/scripts/wine-run.sh" "$bin/Vantry.exe" </dev/null >"$log" 2>&1 &
  pid=$!
  printf 'display=%s\nprefix=%s\npid=%s\nexplicit=%s\nprogram=%s\n' \
    "$display" "$VANTRY_WINEPREFIX" "$pid" "$explicit" "$bin/Vantry.exe" > "$run_state"
  # A program that fails at once (missing library, bad prefix) says so here.
  sleep 3
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && status=0 || status=$?
    tail -n 20 "$log" >&2
    rm -f "$run_state"
    die "Vantry.exe ended at once (exit code $status); log: $log"
  fi
  say "Vantry.exe runs (pid $pid), log: $log"
elif [[ -f $bin/monitor_probe.exe ]]; then
  say "$bin/Vantry.exe is not built yet; running the monitor probe instead"
  printf 'display=%s\nprefix=%s\nexplicit=%s\n' "$display" "$VANTRY_WINEPREFIX" "$explicit" > "$run_state"
  "$repo/scripts/wine-run.sh" "$bin/monitor_probe.exe" | tee "$run_dir/probe.log" || true
else
  die "neither Vantry.exe nor monitor_probe.exe in $bin: build first (make win64)"
fi

cat >&2 <<EOT
run: to look at it:  VANTRY_DISPLAY=$display scripts/screenshot.sh shot.png [MONITOR]
       (MONITOR 0 = primary, 1 = right, 2 = left, as the hotkeys count; without it the whole desktop)
run: to stop it:     $stop_hint
EOT
