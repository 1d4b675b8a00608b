#!/usr/bin/env bash
# A screenshot of the virtual desktop, whole or of one monitor.
#
#   screenshot.sh OUT.png [MONITOR]
#
# MONITOR is Wine's monitor number: 1 for \\.\DISPLAY1 (the primary), 2 for
# \\.\DISPLAY2 and so on; they are the Xinerama heads in order. In layout
# three, 1 is the primary, 2 the monitor right of it, 3 the one left of it.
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

crop=()
if [[ -n $monitor ]]; then
  [[ $monitor =~ ^[1-9][0-9]*$ ]] || die "MONITOR must be a monitor number (1, 2, ...)"
  # The X root starts at the left-most monitor, so Xinerama's head geometry is
  # already the monitor's rectangle shifted by it.
  geometry=$(xdpyinfo -display "$display" -ext XINERAMA 2>/dev/null |
    sed -n "s/^ *head #$((monitor - 1)): *\([0-9]*\)x\([0-9]*\) *@ *\([0-9]*\), *\([0-9]*\).*/\1x\2+\3+\4/p")
  [[ -n $geometry ]] || die "display $display has no monitor $monitor"
  crop=(-crop "$geometry" +repage)
fi

mkdir -p "$(dirname "$out")"
import -display "$display" -window root "${crop[@]}" "$out"
echo "screenshot: $out ($display${monitor:+, monitor $monitor ${geometry:-}})" >&2
