#!/usr/bin/env bash
# A display switch of three monitors (\\.\DISPLAY2 to 640x480, \\.\DISPLAY3
# detached) and its way back, by `Vantry.exe /apply`, for two builds side by
# side on one RandR desktop: for each, the wall time from the command to a
# settled layout and how many times the X server's screen configuration
# changed on the way (RandR events on the root window, counted by xev).
#
#   switch_resets.sh WIN64_BUILD_DIR BEFORE_BIN AFTER_BIN [ROUNDS]
#
# BEFORE_BIN and AFTER_BIN hold Vantry.exe, Keyhold.dll and command.tbl.
# WIN64_BUILD_DIR gives bin/switch_configs.exe, which records the
# configurations from the desktop. The desktop is started for this run and
# stopped at the end; each build runs from a folder copy of its own under
# WIN64_BUILD_DIR/switch-bench, so no bin/ folder is written.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
die() { echo "switch_resets: $*" >&2; exit 1; }

(($# >= 3)) || die "usage: switch_resets.sh WIN64_BUILD_DIR BEFORE_BIN AFTER_BIN [ROUNDS]"
win64_dir=$(realpath "$1")
before_bin=$(realpath "$2")
after_bin=$(realpath "$3")
rounds=${4:-2}
for bin in "$before_bin" "$after_bin"; do
  [[ -f $bin/Vantry.exe && -f $bin/Keyhold.dll ]] || die "$bin has no Vantry.exe and Keyhold.dll"
done
configs_program=$win64_dir/bin/switch_configs.exe
[[ -f $configs_program ]] || die "no $configs_program (cmake --build $1 --target switch_configs)"
command -v xev >/dev/null || die "xev is missing (x11-utils)"

export VANTRY_WINEPREFIX=${VANTRY_WINEPREFIX:-$repo/build/test-wineprefix}
desktop=$repo/scripts/desktop.sh
VANTRY_DISPLAY=$(bash "$desktop" start three --for bench --owner $$) || die "the virtual desktop did not start"
export VANTRY_DISPLAY
work=$win64_dir/switch-bench
xev_pid=""
cleanup() {
  [[ -n $xev_pid ]] && kill "$xev_pid" 2>/dev/null
  WINEPREFIX=$VANTRY_WINEPREFIX wineserver -k 2>/dev/null || true
  bash "$desktop" stop "$VANTRY_DISPLAY" || true
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
"$repo/scripts/wine-run.sh" --prepare || die "the Wine prefix $VANTRY_WINEPREFIX could not be created"

rm -rf "$work"
mkdir -p "$work/before" "$work/after"
for side in before after; do
  bin=$before_bin
  [[ $side == after ]] && bin=$after_bin
  cp "$bin/Vantry.exe" "$bin/Keyhold.dll" "$work/$side/"
  [[ -f $bin/command.tbl ]] && cp "$bin/command.tbl" "$work/$side/"
done

now() { date +%s.%N; }
layout() { DISPLAY=$VANTRY_DISPLAY xrandr --listactivemonitors 2>/dev/null | sed -n 's/^ *[0-9]*: *+\**\([A-Za-z0-9]*\) *\([^ ]*\).*/\1 \2/p' | sort; }

# One Wine session for the whole run, started before the first measurement.
WINEPREFIX=$VANTRY_WINEPREFIX wineserver -p 2>/dev/null || true
(cd "$work/before" && "$repo/scripts/wine-run.sh" "$configs_program" MonitorInfo.dat) || die "switch_configs.exe failed"
cp "$work/before/MonitorInfo.dat" "$work/after/MonitorInfo.dat"
three=$(layout)
(cd "$work/before" && "$repo/scripts/wine-run.sh" Vantry.exe /apply switched >/dev/null 2>&1) || true
switched=$(layout)
(cd "$work/before" && "$repo/scripts/wine-run.sh" Vantry.exe /apply three >/dev/null 2>&1) || true
[[ $(layout) == "$three" ]] || die "the layout did not come back after the warm-up: $(layout | tr '\n' ' ')"
[[ $switched != "$three" ]] || die "the switch changed nothing on this desktop"

# Runs `Vantry.exe /apply NAME` of one side; prints seconds to exit, seconds
# to a settled layout, RandR screen changes and CRTC changes.
measure() {
  local side=$1 name=$2 wanted=$3 events=$work/events.txt start exited settled deadline
  : >"$events"
  DISPLAY=$VANTRY_DISPLAY xev -root -event randr >"$events" 2>/dev/null &
  xev_pid=$!
  sleep 0.5
  start=$(now)
  (cd "$work/$side" && "$repo/scripts/wine-run.sh" Vantry.exe /apply "$name" >/dev/null 2>&1) || true
  exited=$(now)
  deadline=$(awk -v s="$exited" 'BEGIN { print s + 30 }')
  while [[ $(layout) != "$wanted" ]] && awk -v n="$(now)" -v d="$deadline" 'BEGIN { exit !(n < d) }'; do sleep 0.05; done
  settled=$(now)
  # Late events of the same switch are counted too.
  sleep 1
  kill "$xev_pid" 2>/dev/null; wait "$xev_pid" 2>/dev/null || true
  xev_pid=""
  local screens crtcs
  screens=$(grep -c 'RRScreenChangeNotify' "$events" || true)
  crtcs=$(grep -c 'RRNotify_CrtcChange\|subtype XRRCrtcChangeNotifyEvent\|CrtcChange' "$events" || true)
  [[ $(layout) == "$wanted" ]] || echo "switch_resets: $side /apply $name did not reach the layout" >&2
  awk -v a="$start" -v e="$exited" -v s="$settled" -v sc="$screens" -v cr="$crtcs" \
    'BEGIN { printf "%8.2f %8.2f %8d %8d", e - a, s - a, sc, cr }'
}

printf '%-7s %-22s %8s %8s %8s %8s\n' build step "exit s" "settled" screens crtcs
for ((round = 1; round <= rounds; ++round)); do
  for side in before after; do
    printf '%-7s %-22s %s\n' "$side" "switch (mode+detach)" "$(measure "$side" switched "$switched")"
    printf '%-7s %-22s %s\n' "$side" "way back" "$(measure "$side" three "$three")"
  done
done
