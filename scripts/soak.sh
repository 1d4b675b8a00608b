#!/usr/bin/env bash
# The soak run: bench/soak's soak_run.exe under Wine on a three-monitor
# desktop started for it, from its own copy of the program folder
# (scripts/test-program.sh), with the test build of Keyhold.dll for the part
# where the hook is dropped. Then, on the same desktop, bare_keep_questions.exe
# makes the keep questions' display calls without Vantry, and the handles
# each keep question left are shown side by side: what the bare program also
# gains is Wine's. Prints the figures; exits non-zero when a run could not do
# its work (a chord not answered, a dialog that did not open, a switch that
# did not come out).
#
#   soak.sh WIN64_BUILD_DIR
#
# VANTRY_SOAK_SCALE multiplies every count of the run (1 when unset; 0.05 for
# a check of a few minutes). Desktop: $VANTRY_DISPLAY or the first free
# display; Wine prefix $VANTRY_WINEPREFIX, else build/test-wineprefix.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
die() { echo "soak: $*" >&2; exit 1; }

(($# == 1)) || die "usage: soak.sh WIN64_BUILD_DIR"
win64_dir=$1
program=$win64_dir/bin/soak_run.exe
[[ -f $program ]] || die "no $program (make win64)"
bare=$win64_dir/bin/bare_keep_questions.exe
[[ -f $bare ]] || die "no $bare (make win64)"
test_library=$(head -n 1 "$win64_dir/bench/soak_keyhold_test_build.txt" 2>/dev/null) ||
  die "the build does not say where the test build of Keyhold.dll is (make win64)"
[[ -f $test_library ]] || die "no test build of Keyhold.dll at $test_library"

export VANTRY_WINEPREFIX=${VANTRY_WINEPREFIX:-$repo/build/test-wineprefix}
desktop=$repo/scripts/desktop.sh
VANTRY_DISPLAY=$(bash "$desktop" start three --for bench --owner $$) || die "the virtual desktop did not start"
export VANTRY_DISPLAY
logs=$(mktemp -d)
trap 'bash "$desktop" stop "$VANTRY_DISPLAY" || true; rm -rf "$logs"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
"$repo/scripts/wine-run.sh" --prepare || die "the Wine prefix $VANTRY_WINEPREFIX could not be created"
echo "=== soak_run.exe at scale ${VANTRY_SOAK_SCALE:-1} (under Wine on $VANTRY_DISPLAY)"
status=0
"$repo/scripts/test-program.sh" "$program" "$test_library" | tee "$logs/soak" || status=1
echo "=== bare_keep_questions.exe: the keep questions' display calls without Vantry (on $VANTRY_DISPLAY)"
"$repo/scripts/test-program.sh" "$bare" | tee "$logs/bare" || status=1

# per_keep_question WHO WHAT LOG: the figure WHO printed for WHAT.
per_keep_question() {
  local figure
  figure=$(sed -n "s/^$1 $2 per keep question: //p" "$3" | tail -n 1)
  echo "${figure:-not measured (the run ended before)}"
}
for what in handles "RssAnon kB"; do
  echo
  echo "$what gained per keep question (two display switches each):"
  printf '  %-40s %s\n' "Vantry.exe, the resident" "$(per_keep_question Vantry "$what" "$logs/soak")"
  printf '  %-40s %s\n' "bare program, the same display calls" "$(per_keep_question bare "$what" "$logs/bare")"
done
exit $status
