#!/usr/bin/env bash
# Packs the release a user downloads: OUT_DIR/Vantry-<version>.zip with one
# folder Vantry-<version>/ holding the stripped Vantry.exe and Keyhold.dll of
# a Release build, the shipped keymap.dat and command.tbl, the user guides
# README.ja.txt (Japanese) and README.en.txt (English), and LICENSE. Prints the
# size of each binary (with its sections) and of the zip, then the zip's contents.
#
#   dist.sh WIN64_BUILD_DIR OUT_DIR
#
# The version is the one in the file VERSION; the binaries must carry the same
# one in their version resources (a stale build is refused, not packed).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=lib/release_size.sh
source "$repo/scripts/lib/release_size.sh"
die() { echo "dist: $*" >&2; exit 1; }

(($# == 2)) || die "usage: dist.sh WIN64_BUILD_DIR OUT_DIR"
build=$1
out_dir=$2
bin=$build/bin

version=$(tr -d ' \t\r\n' < "$repo/VERSION")
[[ $version =~ ^[0-9]+\.[0-9]+(\.[0-9]+(\.[0-9]+)?)?$ ]] || die "VERSION must read MAJOR.MINOR[.PATCH[.BUILD]], not '$version'"
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
[[ $build_type == Release ]] || die "$build is not a Release build of the Windows binaries (make win64)"

for tool in x86_64-w64-mingw32-strip x86_64-w64-mingw32-windres zip advzip unzip python3; do
  command -v "$tool" >/dev/null || die "$tool is not installed (make deps)"
done

# The version each binary carries, as its resource script says.
binary_version() {
  x86_64-w64-mingw32-windres -i "$1" -O rc 2>/dev/null |
    sed -n 's/^ *VALUE "FileVersion", L\{0,1\}"\(.*\)"$/\1/p' | sort -u
}
for binary in Vantry.exe Keyhold.dll; do
  [[ -f $bin/$binary ]] || die "$bin/$binary is missing (make win64)"
  carried=$(binary_version "$bin/$binary")
  [[ $carried == "$version" ]] ||
    die "$binary carries version '${carried//$'\n'/, }', VERSION says $version: rebuild (make win64)"
done

name=Vantry-$version
stage=$(mktemp -d "${TMPDIR:-/tmp}/vantry-dist.XXXXXX")
trap 'rm -rf "$stage"' EXIT
folder=$stage/$name
mkdir "$folder"

# Notepad opens a text with Japanese in it correctly when it starts with a byte order mark.
bom_crlf() { printf '\xef\xbb\xbf'; sed 's/\r$//; s/$/\r/' "$1"; }

# Every entry dated by the last commit, and each binary's link time stamp
# with it (strip writes the time it ran, unless told this one), so that the
# same sources give the same zip.
stamp=$(git -C "$repo" log -1 --format=%ct 2>/dev/null || date +%s)
for binary in Vantry.exe Keyhold.dll; do
  SOURCE_DATE_EPOCH=$stamp x86_64-w64-mingw32-strip --strip-all -o "$folder/$binary" "$bin/$binary"
  foreign=$(release_foreign_imports "$folder/$binary") ||
    die "$binary imports ${foreign//$'\n'/, }, which a stock Windows does not have: link the runtime statically (make win64)"
done
cp "$repo/hooklib/data/command.tbl" "$repo/hooklib/data/keymap.dat" "$folder/"
for language in ja en; do
  python3 "$repo/scripts/readme_txt.py" "$repo/docs/README.$language.md" "$folder/README.$language.txt"
done
bom_crlf "$repo/LICENSE" > "$folder/LICENSE"

find "$folder" -exec touch -d "@$stamp" {} +

mkdir -p "$out_dir"
zip_path=$(cd "$out_dir" && pwd)/$name.zip
(
  cd "$stage"
  TZ=UTC zip -X -9 -q "$name.zip" "$name/" \
    "$name/Vantry.exe" "$name/Keyhold.dll" "$name/keymap.dat" "$name/command.tbl" \
    "$name/README.ja.txt" "$name/README.en.txt" "$name/LICENSE"
  # Each entry deflated again by the slower, tighter zopfli encoder: the same
  # format any unzip reads, about 5% smaller. The same input gives the same zip.
  advzip --recompress -4 --quiet "$name.zip"
)
mv -f "$stage/$name.zip" "$zip_path"

size() { stat -c %s "$1"; }
kb() { awk -v b="$1" 'BEGIN { printf "%.1f KB", b / 1024 }'; }
echo "dist: $zip_path"
for binary in Vantry.exe Keyhold.dll; do
  echo "dist: $(release_binary_line "$folder/$binary")"
  echo "dist:   imports $(release_imports "$folder/$binary" | paste -sd' ')"
done
echo "dist: $(size "$zip_path") bytes ($(kb "$(size "$zip_path")"))"
unzip -l "$zip_path"
