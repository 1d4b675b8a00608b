#!/usr/bin/env bash
# The release's guards: a binary that needs a DLL a stock Windows lacks is
# told, the shipped binaries need none, dist.sh prints the sizes that
# bench.sh keeps, and the same sources give the same zip.
#
#   release_test.sh WIN64_BUILD_DIR
set -uo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=../lib/release_size.sh
source "$repo/scripts/lib/release_size.sh"

(($# == 1)) || { echo "usage: release_test.sh WIN64_BUILD_DIR" >&2; exit 2; }
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/vantry-release-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

# --- imports ------------------------------------------------------------------------
# The same program linked with MinGW-w64's runtime DLLs and linked statically.
printf '#include <string>\nint main(int argc, char**) { return static_cast<int>(std::string(argc, 1).size()); }\n' \
  >"$work/probe.cpp"
x86_64-w64-mingw32-g++-win32 -O1 -o "$work/dynamic.exe" "$work/probe.cpp" -shared-libgcc
x86_64-w64-mingw32-g++-win32 -O1 -static -static-libgcc -static-libstdc++ -o "$work/static.exe" "$work/probe.cpp"
foreign=$(release_foreign_imports "$work/dynamic.exe") && dynamic_refused=0 || dynamic_refused=1
check "a program linked with the runtime DLLs is refused (foreign: ${foreign//$'\n'/ })" \
  test "$dynamic_refused" = 1
check "the refusal names libstdc++-6.dll" grep -qx 'libstdc++-6.dll' <<<"$foreign"
check "the same program linked statically passes ($(release_imports "$work/static.exe" | paste -sd' '))" \
  release_foreign_imports "$work/static.exe"
for binary in Vantry.exe Keyhold.dll; do
  check "$binary imports only system DLLs ($(release_imports "$build/bin/$binary" | paste -sd' '))" \
    release_foreign_imports "$build/bin/$binary"
done

# --- the sizes dist.sh prints -------------------------------------------------------------
bash "$repo/scripts/dist.sh" "$build" "$work/out" >"$work/dist.log" 2>&1
check "dist.sh packs the release" test -f "$work/out/Vantry-$(tr -d ' \t\r\n' <"$repo/VERSION").zip"
for binary in Vantry.exe Keyhold.dll; do
  check "dist.sh prints $binary's size and its .text" \
    grep -Eq "^dist: $binary [0-9]+ bytes \(.*\.text [0-9]+" "$work/dist.log"
done
zip_bytes=$(stat -c %s "$work/out/"*.zip 2>/dev/null)
check "dist.sh prints the zip's size ($zip_bytes bytes)" grep -q "^dist: $zip_bytes bytes" "$work/dist.log"

# --- the same sources, the same zip ------------------------------------------------------
# A second second on the clock: a time stamp taken from it would show.
sleep 1
bash "$repo/scripts/dist.sh" "$build" "$work/again" >"$work/again.log" 2>&1
check "packing again gives the same zip, byte for byte" cmp "$work/out/"*.zip "$work/again/"*.zip

finish
