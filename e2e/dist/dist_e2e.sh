#!/usr/bin/env bash
# The release zip tested as a user uses it. Packs the zip from the build with
# scripts/dist.sh (or takes the one named by VANTRY_DIST_ZIP), checks its
# shape, unpacks it into a folder named 表示テスト (表 is 0x95 0x5C in code
# page 932) under a temporary folder of its own, runs dist_e2e.exe under Wine
# against the unpacked Vantry, and checks that the run left the folder as it
# was. The temporary folder is removed in every case.
#
#   dist_e2e.sh WIN64_BUILD_DIR DIST_E2E_EXE
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "dist_e2e: FAILED: $*" >&2; exit 1; }

(($# == 2)) || fail "usage: dist_e2e.sh WIN64_BUILD_DIR DIST_E2E_EXE"
build=$1
checker=$2
version=$(tr -d ' \t\r\n' < "$repo/VERSION")
name=Vantry-$version

work=$(mktemp -d "${TMPDIR:-/tmp}/vantry-dist-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

zip=${VANTRY_DIST_ZIP:-}
if [[ -z $zip ]]; then
  bash "$repo/scripts/dist.sh" "$build" "$work/out" || fail "scripts/dist.sh could not pack the release"
  zip=$work/out/$name.zip
fi
[[ -f $zip ]] || fail "no zip at $zip (make dist)"
[[ $(basename "$zip") == "$name.zip" ]] || fail "the zip is named $(basename "$zip"), VERSION says $name.zip"

# One folder, seven files, nothing else.
expected=$(printf '%s\n' "$name/" "$name/Vantry.exe" "$name/Keyhold.dll" "$name/keymap.dat" \
  "$name/command.tbl" "$name/README.ja.txt" "$name/README.en.txt" "$name/LICENSE" | sort)
entries=$(unzip -Z1 "$zip" | sort)
[[ $entries == "$expected" ]] || fail "the zip holds"$'\n'"$entries"$'\n'"expected"$'\n'"$expected"
unzip -tq "$zip" >/dev/null || fail "the zip does not test whole"

folder=$work/表示テスト
mkdir "$folder"
unzip -q "$zip" -d "$folder"
program=$folder/$name

# The shipped assignments and aliases, byte for byte; the texts for Notepad.
for data in keymap.dat command.tbl; do
  cmp -s "$program/$data" "$repo/hooklib/data/$data" || fail "$data differs from hooklib/data/$data"
done
for text in README.ja.txt README.en.txt LICENSE; do
  [[ $(head -c 3 "$program/$text" | od -An -tx1 | tr -d ' ') == efbbbf ]] || fail "$text does not start with a UTF-8 byte order mark"
  grep -q $'[^\r]$' "$program/$text" && fail "$text has a line that does not end in CR LF"
  iconv -f UTF-8 -t UTF-8 "$program/$text" >/dev/null || fail "$text is not UTF-8"
done
grep -q 'Copyright (c) .* Vantry' "$program/LICENSE" || fail "LICENSE names no copyright holder"
for readme in README.ja.txt README.en.txt; do
  grep -q '!\[\|](images/\|^|' "$program/$readme" && fail "$readme still has Markdown in it"
done
grep -q 'Start with Windows' "$program/README.en.txt" || fail "README.en.txt is not the English guide"
for binary in Vantry.exe Keyhold.dll; do
  x86_64-w64-mingw32-objdump -h "$program/$binary" | grep -q '\.debug_' && fail "$binary is not stripped"
done

snapshot() { (cd "$program" && find . -type f -exec sha256sum {} + | sort); }
before=$(snapshot)

# Wine's drive Z: is the Unix root.
windows_folder="Z:${program//\//\\}"
"$repo/scripts/wine-run.sh" "$checker" "$windows_folder" "$version" || fail "dist_e2e.exe reported failures"

after=$(snapshot)
[[ $after == "$before" ]] || fail "running Vantry changed the unpacked folder:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
echo "dist_e2e: zip, unpacked folder and run checked"
