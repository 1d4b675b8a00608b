#!/usr/bin/env bash
# A screenshot of the virtual desktop, whole or of one monitor.
#
#   screenshot.sh OUT.png [MONITOR]
#
# MONITOR counts from 0 as the hotkeys do (Ctrl+Alt+Num0 is monitor 0): 0 is
# the primary (Wine's \\.\DISPLAY1), then the others in the order Wine numbers
# them. In layout three, 0 is the primary, 1 the monitor right of it, 2 the one
# left of it.
# Display: $VANTRY_DISPLAY, else the running desktop, else $DISPLAY.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=lib/display.sh
source "$repo/scripts/lib/display.sh"
die() { echo "screenshot: $*" >&2; exit 1; }

(($# >= 1 && $# <= 2)) || die "usage: screenshot.sh OUT.png [MONITOR]"
out=$1
monitor=${2:-}
command -v import >/dev/null || die "imagemagick is not installed (make deps)"

display=$(vantry_display "$repo") ||
  die "no X display: set VANTRY_DISPLAY or start the desktop (scripts/desktop.sh start three)"

# The monitors as X sees them, "WxH+X+Y" in X root coordinates, in Wine's
# order: RandR lists the primary first, then the other outputs in output order,
# as Wine numbers them. A server without RandR monitors falls back to Xinerama.
monitor_geometries() {
  local listed
  listed=$(DISPLAY=$display xrandr --listactivemonitors 2>/dev/null |
    sed -n 's/^ *[0-9]*: *+\**[A-Za-z0-9-]* *\([0-9]*\)\/[0-9]*x\([0-9]*\)\/[0-9]*+\([0-9]*\)+\([0-9]*\).*/\1x\2+\3+\4/p')
  if [[ -n $listed ]]; then
    echo "$listed"
    return
  fi
  xdpyinfo -display "$display" -ext XINERAMA 2>/dev/null |
    sed -n 's/^ *head #[0-9]*: *\([0-9]*\)x\([0-9]*\) *@ *\([0-9]*\), *\([0-9]*\).*/\1x\2+\3+\4/p'
}

crop=()
if [[ -n $monitor ]]; then
  [[ $monitor =~ ^[0-9]+$ ]] || die "MONITOR must be a monitor number counted from 0 (0, 1, ...)"
  geometry=$(monitor_geometries | sed -n "$((monitor + 1))p")
  [[ -n $geometry ]] || die "display $display has no monitor $monitor (monitors count from 0)"
  crop=(-crop "$geometry" +repage)
fi

mkdir -p "$(dirname "$out")"
import -display "$display" -window root "${crop[@]}" "$out"
echo "screenshot: $out ($display${monitor:+, monitor $monitor ${geometry:-}})" >&2
