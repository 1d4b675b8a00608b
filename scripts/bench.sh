#!/usr/bin/env bash
# Prints every benchmark: the size of the release, the native Google Benchmark
# programs, then the Windows timing programs under Wine on a virtual desktop
# started for them.
#
#   bench.sh NATIVE_BUILD_DIR WIN64_BUILD_DIR
#
# Release size: the zip scripts/dist.sh packs from WIN64_BUILD_DIR, its two
# binaries and the zip in bytes; each run adds a line to
# bench/release-size.tsv beside the two build folders, and the line printed
# compares with the run before.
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

# Prints "release size: ..." and keeps the figures; returns non-zero when the
# release could not be packed.
release_size() {
  local bench_dir work figures vantry keyhold zip stamp commit previous history
  bench_dir=$(dirname "$(realpath -m "$win64_dir")")/bench
  mkdir -p "$bench_dir"
  work=$(mktemp -d "$bench_dir/dist.XXXXXX")
  bash "$repo/scripts/dist.sh" "$win64_dir" "$work" >"$work/dist.log" 2>&1 ||
    { sed 's/^/  | /' "$work/dist.log" >&2; rm -rf "$work"; return 1; }
  figures=$(sed -n 's/^dist: \(Vantry\.exe\|Keyhold\.dll\) \([0-9]*\) bytes.*/\2/p; s/^dist: \([0-9]*\) bytes.*/\1/p' "$work/dist.log" | paste -sd' ')
  sed -n 's/^dist: \(Vantry\.exe\|Keyhold\.dll\) /  \1 /p' "$work/dist.log"
  rm -rf "$work"
  read -r vantry keyhold zip <<<"$figures"
  [[ -n $zip ]] || { echo "bench: dist.sh printed no sizes" >&2; return 1; }
  stamp=$(date -u +%Y-%m-%dT%H:%M:%SZ)
  commit=$(git -C "$repo" rev-parse --short HEAD 2>/dev/null || echo unknown)
  history=$bench_dir/release-size.tsv
  [[ -s $history ]] || printf 'date\tcommit\tVantry.exe\tKeyhold.dll\tzip\n' >"$history"
  previous=$(tail -n 1 "$history" | awk -F'\t' '$3 ~ /^[0-9]+$/ { print $2, $3, $4, $5 }')
  printf '%s\t%s\t%s\t%s\t%s\n' "$stamp" "$commit" "$vantry" "$keyhold" "$zip" >>"$history"
  local line="release size: Vantry.exe $vantry, Keyhold.dll $keyhold, zip $zip bytes"
  if [[ -n $previous ]]; then
    local p_commit p_vantry p_keyhold p_zip
    read -r p_commit p_vantry p_keyhold p_zip <<<"$previous"
    line+=" (before, at $p_commit: zip $p_zip, $(printf '%+d' $((zip - p_zip))) bytes;"
    line+=" Vantry.exe $(printf '%+d' $((vantry - p_vantry))), Keyhold.dll $(printf '%+d' $((keyhold - p_keyhold))))"
  fi
  echo "$line"
  echo "  kept in ${history#"$repo"/}"
}

echo "=== release size (scripts/dist.sh)"
release_size || failed+=("release size")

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
