#!/usr/bin/env bash
# Prints every benchmark: the native Google Benchmark programs, then the
# Windows timing programs under Wine on a virtual desktop started for them.
#
#   bench.sh NATIVE_BUILD_DIR WIN64_BUILD_DIR
#
# Native: every executable named bench_* under NATIVE_BUILD_DIR/bench.
# Windows: every WIN64_BUILD_DIR/bin/*_timing.exe, each from its own copy of
# the program folder (scripts/test-program.sh), on a three-monitor desktop
# started for them ($VANTRY_DISPLAY or the first free display; Wine prefix
# $VANTRY_WINEPREFIX, else build/test-wineprefix). Exits non-zero when any of them fails.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
die() { echo "bench: $*" >&2; exit 1; }

(($# == 2)) || die "usage: bench.sh NATIVE_BUILD_DIR WIN64_BUILD_DIR"
native_dir=$1
win64_dir=$2
failed=()

mapfile -t native_programs < <(find "$native_dir/bench" -type f -name 'bench_*' -perm -u+x 2>/dev/null | sort)
if ((${#native_programs[@]} == 0)); then
  echo "bench: no native benchmarks under $native_dir/bench"
fi
for program in "${native_programs[@]}"; do
  echo "=== ${program#"$native_dir"/}"
  "$program" || failed+=("$program")
done

shopt -s nullglob
timing_programs=("$win64_dir"/bin/*_timing.exe)
shopt -u nullglob
if ((${#timing_programs[@]} == 0)); then
  echo "bench: no Windows timing programs in $win64_dir/bin"
else
  export VANTRY_WINEPREFIX=${VANTRY_WINEPREFIX:-$repo/build/test-wineprefix}
  desktop=$repo/scripts/desktop.sh
  VANTRY_DISPLAY=$(bash "$desktop" start three --for bench --owner $$) || die "the virtual desktop did not start"
  export VANTRY_DISPLAY
  trap 'bash "$desktop" stop "$VANTRY_DISPLAY" || true' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  "$repo/scripts/wine-run.sh" --prepare || die "the Wine prefix $VANTRY_WINEPREFIX could not be created"
  for program in "${timing_programs[@]}"; do
    echo "=== ${program#"$win64_dir"/} (under Wine on $VANTRY_DISPLAY)"
    # From a copy of the program folder, like the tests: bin/ stays the user's.
    "$repo/scripts/test-program.sh" "$program" || failed+=("$program")
  done
fi

if ((${#failed[@]})); then
  echo "bench: failed: ${failed[*]}" >&2
  exit 1
fi
