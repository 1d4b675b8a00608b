# Sourced by the scripts that draw on the virtual desktop: which X display to use.
#
# vantry_display REPO   prints $VANTRY_DISPLAY, else the display of the desktop
#                       that `make run` uses (scripts/desktop.sh display: never
#                       one of a test run), else $DISPLAY; fails when there is none.
vantry_display() {
  local repo=$1 running
  if [[ -n ${VANTRY_DISPLAY:-} ]]; then
    echo "$VANTRY_DISPLAY"
  elif running=$(bash "$repo/scripts/desktop.sh" display 2>/dev/null); then
    echo "$running"
  elif [[ -n ${DISPLAY:-} ]]; then
    echo "$DISPLAY"
  else
    return 1
  fi
}
