#!/usr/bin/env bash
# Runs every script test (*_test.sh beside this file) and fails when any fails.
#
#   run-all.sh WIN64_BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
(($# == 1)) || { echo "usage: run-all.sh WIN64_BUILD_DIR" >&2; exit 2; }
failed=()
for test in "$here"/*_test.sh; do
  echo "=== $(basename "$test" .sh)"
  bash "$test" "$1" || failed+=("$(basename "$test" .sh)")
done
if ((${#failed[@]})); then
  echo "script tests failed: ${failed[*]}" >&2
  exit 1
fi
