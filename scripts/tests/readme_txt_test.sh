#!/usr/bin/env bash
# The release's text guides: the English one reads as English (its own
# bullets and colons, a Japanese term in it never broken across lines), the
# Japanese one keeps its Japanese marks and wraps between characters.
#
#   readme_txt_test.sh WIN64_BUILD_DIR   (the build is not used)
set -uo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/vantry-readme-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

cat >"$work/README.en.md" <<'MD'
## The tray menu

- Monitors (モニタ情報) shows the monitors of the selected row, in the columns Monitor, Size (サイズ) and Position (座標).

| Item | On a Japanese Windows | What it does |
|---|---|---|
| Screen settings | 画面設定(S) | Opens the screen settings dialog, where the arrangements of the monitors are kept under names and switched between |
MD
# The same term at every place around the wrapping column: one of them
# would be cut if the wrap split Japanese words.
for pad in $(seq 60 78); do
  words=$(printf 'abcd %.0s' $(seq 1 20))
  printf -- '- %s モニタ情報 and 座標 end.\n\n' "${words:0:$pad}" >>"$work/README.en.md"
done
cat >"$work/README.ja.md" <<'MD'
## トレイのメニュー

- モニタ情報には、選んだ行のモニタが、モニター、サイズ、座標、周波数、BitParPal の列で一行に一台ずつ表示されます。ここまでで一行を超えます。
MD
python3 "$repo/scripts/readme_txt.py" "$work/README.en.md" "$work/en.txt"
python3 "$repo/scripts/readme_txt.py" "$work/README.ja.md" "$work/ja.txt"
# The texts have CR LF line ends, for Notepad; the checks read lines without the CR.
sed -i 's/\r$//' "$work/en.txt" "$work/ja.txt"

no_japanese_marks() { ! grep -q '[・：■◆]' "$work/en.txt"; }
check "the English guide has no Japanese bullets, colons or heading marks ($(grep -o '[・：■◆]' "$work/en.txt" | sort -u | paste -sd' '))" \
  no_japanese_marks
check "its list item is a '- ' bullet" grep -q '^- Monitors (モニタ情報) shows' "$work/en.txt"
check "its table's cells are labelled with an English colon" grep -q '^    On a Japanese Windows: 画面設定(S)$' "$work/en.txt"
# Every Japanese term of the English text stands whole on one line.
terms_whole() {
  local term
  for term in モニタ情報 サイズ 座標 画面設定; do
    grep -q "$term" "$work/en.txt" || return 1
  done
  # Once in the first item and once in each of the 19 placed ones.
  test "$(grep -o 'モニタ情報' "$work/en.txt" | wc -l)" -eq 20
}
check "no Japanese term is split across lines" terms_whole
check "every line is at most 76 columns" python3 -c '
import sys, unicodedata
for line in open(sys.argv[1], encoding="utf-8-sig").read().splitlines():
    if sum(2 if unicodedata.east_asian_width(c) in "WFA" else 1 for c in line) > 76: sys.exit(line)
' "$work/en.txt"
check "the Japanese guide keeps its bullet and its heading mark" \
  grep -q -e '^・モニタ情報' "$work/ja.txt"
check "the Japanese guide's heading keeps its mark" grep -q '■ トレイのメニュー' "$work/ja.txt"
check "the Japanese guide wraps its long line" test "$(grep -c '' "$work/ja.txt")" -ge 4

finish
