#!/usr/bin/env bash
# Runs one Windows test or timing program under Wine the way every test runs:
# from a fresh copy of its program folder, on a desktop whose layout and Wine
# display state are put back first. ctest's emulator for the end-to-end tests.
#
#   test-program.sh PROGRAM [ARGS...]
#
# The program folder (build/win64/bin) is where `make run` and users take
# Vantry from: a test that rewrites keymap.dat, records files or is killed
# half-way does so in its copy, build/win64/test-folders/<program>/ (the
# binaries of bin/ with the shipped keymap.dat and command.tbl), which is also
# its current directory (MonitorInfo.dat goes there) and is kept until the
# program's next run for a look after a failure.
#
# Before the program starts, a desktop of scripts/desktop.sh gets its layout
# back (xrandr), and the Wine session of the test prefix is ended: Wine keeps
# display settings written with CDS_UPDATEREGISTRY in that session's registry,
# and a new session reads them afresh from the X server's layout.
# Prefix: $VANTRY_WINEPREFIX, else build/test-wineprefix (never the prefix of
# `make run`, whose programs a test must not end).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=lib/display.sh
source "$repo/scripts/lib/display.sh"
die() { echo "test-program: $*" >&2; exit 127; }

(($# >= 1)) || die "usage: test-program.sh PROGRAM [ARGS...]"
program=$(realpath -m "$1")
shift
[[ -f $program ]] || die "no program $program"
source_folder=$(dirname "$program")
name=$(basename "$program")
name=${name%.exe}

export VANTRY_WINEPREFIX
VANTRY_WINEPREFIX=$(realpath -m "${VANTRY_WINEPREFIX:-$repo/build/test-wineprefix}")
if [[ $VANTRY_WINEPREFIX == "$(realpath -m "$repo/build/wineprefix")" ]]; then
  die "the tests do not run in $VANTRY_WINEPREFIX, the prefix of 'make run'; use another VANTRY_WINEPREFIX"
fi
for state in "$repo"/build/run/*.state; do
  [[ -f $state && $(sed -n 's/^prefix=//p' "$state") == "$VANTRY_WINEPREFIX" ]] || continue
  pid=$(sed -n 's/^pid=//p' "$state")
  if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
    die "the Vantry of 'make run' (pid $pid) runs in $VANTRY_WINEPREFIX; tests use another VANTRY_WINEPREFIX"
  fi
done

folders_root=${VANTRY_TEST_FOLDERS:-$(dirname "$source_folder")/test-folders}
folder=$folders_root/$name
rm -rf "$folder"
mkdir -p "$folder"
# The binaries of the build, and the data files as shipped: bin/ may hold a
# keymap.dat or MonitorInfo.dat that the user changed while trying Vantry.
find "$source_folder" -maxdepth 1 -type f \( -iname '*.exe' -o -iname '*.dll' \) -exec cp -p -t "$folder" {} +
cp -p "$repo"/hooklib/data/* "$folder/"

display=$(vantry_display "$repo") || die "no X display: set VANTRY_DISPLAY or start the desktop"
export VANTRY_DISPLAY=$display
if bash "$repo/scripts/desktop.sh" role "$display" >/dev/null 2>&1; then
  bash "$repo/scripts/desktop.sh" reset "$display" 2>/dev/null ||
    die "the layout of the desktop on $display could not be put back"
fi
if [[ -f $VANTRY_WINEPREFIX/.vantry-ready ]]; then
  WINEPREFIX=$VANTRY_WINEPREFIX timeout 15 wineserver -k >/dev/null 2>&1 || true
  WINEPREFIX=$VANTRY_WINEPREFIX timeout 15 wineserver -w >/dev/null 2>&1 || true
fi

cd "$folder"
exec "$repo/scripts/wine-run.sh" "$folder/$name.exe" "$@"
