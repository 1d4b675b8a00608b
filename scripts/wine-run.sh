#!/usr/bin/env bash
# Runs a Windows program under Wine the way the project always does, and
# returns its exit code: ctest's emulator for the Windows build.
#
#   wine-run.sh PROGRAM [ARGS...]
#   wine-run.sh --prepare          only create the prefix (so no test pays for it)
#
# Prefix: $VANTRY_WINEPREFIX, else build/wineprefix (created on first use).
# Display: $VANTRY_DISPLAY, else the running desktop of scripts/desktop.sh,
# else $DISPLAY. Code page 932 comes from LC_ALL=ja_JP.UTF-8; with
# VANTRY_WINE_CODEPAGE=1252 the user interface language stays Japanese (0x0411)
# while the ANSI code page is 1252, as on a Windows whose ANSI code page is not
# 932 (Wine takes the code page from LC_CTYPE, the language from LC_MESSAGES
# and LANGUAGE).
# VANTRY_WINE_LANGUAGE=en (with code page 1252) makes the user interface
# language English (0x0409), as on a Windows that is not Japanese; C.UTF-8
# with LANGUAGE=en, since en_US.UTF-8 may not be generated on the machine.
# VANTRY_WINEDEBUG (default -all) is passed to Wine as WINEDEBUG.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=lib/display.sh
source "$repo/scripts/lib/display.sh"
die() { echo "wine-run: $*" >&2; exit 127; }

(($# >= 1)) || die "usage: wine-run.sh PROGRAM [ARGS...] | --prepare"
command -v wine >/dev/null || die "wine is not installed (make deps)"

prefix=$(realpath -m "${VANTRY_WINEPREFIX:-$repo/build/wineprefix}")

display=$(vantry_display "$repo") ||
  die "no X display: set VANTRY_DISPLAY or start one (scripts/desktop.sh start three)"

export WINEPREFIX=$prefix
export DISPLAY=$display
case ${VANTRY_WINE_CODEPAGE:-932} in
  932)
    export LC_ALL=ja_JP.UTF-8
    export LANG=ja_JP.UTF-8
    ;;
  1252)
    unset LC_ALL
    export LANG=C.UTF-8 LC_CTYPE=C.UTF-8 LC_MESSAGES=ja_JP.UTF-8 LANGUAGE=ja
    ;;
  *) die "VANTRY_WINE_CODEPAGE must be 932 or 1252, not '$VANTRY_WINE_CODEPAGE'" ;;
esac
case ${VANTRY_WINE_LANGUAGE:-ja} in
  ja) ;;
  en)
    [[ ${VANTRY_WINE_CODEPAGE:-932} == 1252 ]] || die "VANTRY_WINE_LANGUAGE=en needs VANTRY_WINE_CODEPAGE=1252"
    export LC_MESSAGES=C.UTF-8 LANGUAGE=en
    ;;
  *) die "VANTRY_WINE_LANGUAGE must be ja or en, not '$VANTRY_WINE_LANGUAGE'" ;;
esac
export WINEDEBUG=${VANTRY_WINEDEBUG:--all}
# No Mono or Gecko installer dialogs, no menu entries written into the home folder.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

# On ANSI code page 1252 Wine links no Japanese font to its dialog fonts, so
# Japanese texts that are right would still be drawn as empty boxes. A
# Windows whose ANSI code page is not 932 links them (font linking to the
# Japanese fonts it ships): the prefix is given the same links, to the
# installed IPAGothic. They are read when a Wine session starts, so they are
# written when the prefix is made, before any session: switching a running
# desktop to English later never has to restart its session.
fonts_marker=$prefix/.vantry-japanese-font-links
add_japanese_font_links() {
  local links='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' font
  for font in Tahoma "Microsoft Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2"; do
    wine reg add "$links" /v "$font" /t REG_MULTI_SZ /d "ipag.ttf,IPAGothic" /f </dev/null >/dev/null 2>&1 8>&- ||
      die "could not link $font to IPAGothic in $prefix"
  done
  for font in "MS UI Gothic" "ＭＳ 明朝" "ＭＳ ゴシック" "ＭＳ Ｐゴシック"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /d IPAGothic /f </dev/null >/dev/null 2>&1 8>&- ||
      die "could not replace $font by IPAGothic in $prefix"
  done
  touch "$fonts_marker"
}

# The prefix is created once; concurrent first runs wait for the one creating it.
ready_marker=$prefix/.vantry-ready
if [[ ! -f $ready_marker ]]; then
  mkdir -p "$(dirname "$prefix")"
  exec 8>"$prefix.lock"
  flock 8
  if [[ ! -f $ready_marker ]]; then
    echo "wine-run: creating the Wine prefix $prefix" >&2
    started=$(date +%s.%N)
    # fd 8 is closed for Wine: a wineserver holding it would hold the lock for its lifetime.
    if ! wineboot -i </dev/null >"$prefix.boot.log" 2>&1 8>&-; then
      tail -n 20 "$prefix.boot.log" >&2
      die "wineboot -i failed for $prefix"
    fi
    add_japanese_font_links
    wineserver -w 8>&- || true
    awk -v s="$started" -v e="$(date +%s.%N)" 'BEGIN { printf "created in %.1f s\n", e - s }' > "$ready_marker"
    echo "wine-run: prefix ready ($(cat "$ready_marker"))" >&2
  fi
  exec 8>&-
fi

# A prefix made before the links were part of its creation gets them once;
# only then does a running session have to end to read them.
if [[ ${VANTRY_WINE_CODEPAGE:-932} == 1252 && ! -f $fonts_marker ]]; then
  add_japanese_font_links
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
fi

[[ $1 == --prepare ]] && exit 0
exec wine "$@"
