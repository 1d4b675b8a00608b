#!/usr/bin/env bash
# Runs each file-parser fuzzer for a bounded time on a copy of its seed corpus.
# Usage: scripts/fuzz.sh BUILD_DIR   (VANTRY_FUZZ_SECONDS sets the time per fuzzer)
# Fails when a fuzzer finds a crash, a sanitizer report or a broken property.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$root/build/fuzz}")"
seconds="${VANTRY_FUZZ_SECONDS:-25}"
fuzzers=(keymap_import keymap_load command_tbl monitor_config_load)

cmake -S "$root/fuzz" -B "$build" -DVANTRY_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzzers -j 2

status=0
for name in "${fuzzers[@]}"; do
  work="$build/run/$name"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  cp "$root/fuzz/corpus/$name/"* "$work/corpus/"
  echo "fuzz_$name: ${seconds}s"
  # The fuzzers that need a file write it into their own working folder.
  if (cd "$work" && "$build/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
       "$work/corpus" >"$work/log" 2>&1); then
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$work/log" | sed 's/^/  /' || true
  else
    echo "fuzz_$name FAILED; input kept in $work/artifacts/" >&2
    tail -n 40 "$work/log" >&2
    status=1
  fi
done
exit $status
