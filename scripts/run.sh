#!/usr/bin/env bash
# `make run`: installs what is missing, builds Vantry, starts it under Wine with
# a sample window (Notepad) beside it, and leaves both running. One short line
# per step; what the tools print goes to logs in build/run/.
#
#   run.sh WIN64_BUILD_DIR        ($VANTRY_MAKE: the make that builds, default make)
#
# Display: $VANTRY_DISPLAY, else $DISPLAY, else the three-monitor virtual
# desktop of this checkout (started when none runs, and left running). Never a
# desktop that tests or benchmarks started. `make stop` ends what this started.
# Wine prefix: $VANTRY_WINEPREFIX, else build/wineprefix.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
say() { echo "run: $*" >&2; }
die() { say "$*"; exit 1; }
step_count=5
step() { say "[$1/$step_count] $2"; }
# Shows the end of a log after a failed step.
show_tail() { tail -n "${2:-20}" "$1" | sed 's/^/  | /' >&2; }

(($# == 1)) || die "usage: run.sh WIN64_BUILD_DIR"
win64_dir=$(realpath -m "$1")
bin=$win64_dir/bin
desktop=$repo/scripts/desktop.sh
run_dir=$repo/build/run
mkdir -p "$run_dir"
make_command=${VANTRY_MAKE:-make}

export VANTRY_WINEPREFIX
VANTRY_WINEPREFIX=$(realpath -m "${VANTRY_WINEPREFIX:-$repo/build/wineprefix}")

# One Vantry per prefix: a second one would share the first one's Wine session.
for f in "$run_dir"/*.state; do
  [[ -f $f ]] || continue
  pid=$(sed -n 's/^pid=//p' "$f")
  if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
    if [[ $(sed -n 's/^prefix=//p' "$f") == "$VANTRY_WINEPREFIX" ]]; then
      running_on=$(sed -n 's/^display=//p' "$f")
      hint="make stop"
      [[ $(sed -n 's/^explicit=//p' "$f") == 1 ]] && hint="VANTRY_DISPLAY=$running_on make stop"
      die "Vantry already runs on $running_on (pid $pid); '$hint' ends it"
    fi
  else
    rm -f "$f"
  fi
done

say "Vantry under Wine. The first run builds everything (about two minutes); later runs build only what changed."

# --- 1. packages ----------------------------------------------------------------
step 1 "packages of scripts/packages.txt (log: build/run/deps.log)"
if ! bash "$repo/scripts/install-deps.sh" >"$run_dir/deps.log" 2>&1; then
  show_tail "$run_dir/deps.log"
  die "the packages could not be installed; see build/run/deps.log"
fi
installed=$(sed -n 's/^install-deps: installing //p' "$run_dir/deps.log")
[[ -z $installed ]] || say "      installed: $installed"

# --- 2. display -----------------------------------------------------------------
step 2 "display"
answers() { xdpyinfo -display "$1" >/dev/null 2>&1; }
# The role of a desktop of desktop.sh on $1, empty for any other X server.
role_of() { bash "$desktop" role "$1" 2>/dev/null | cut -d' ' -f1 || true; }
refuse_test_desktop() {
  case $(role_of "$1") in
    test | bench) die "$1 is the desktop of a running test or benchmark; choose another VANTRY_DISPLAY (or none)" ;;
  esac
}
in_use() { [[ -e /tmp/.X${1#:}-lock ]]; }

stop_hint="make stop"
explicit=0
if [[ -n ${VANTRY_DISPLAY:-} ]]; then
  display=$VANTRY_DISPLAY
  # A desktop asked for by number is only stopped when asked for by number.
  stop_hint="VANTRY_DISPLAY=$display make stop"
  explicit=1
  if in_use "$display"; then
    refuse_test_desktop "$display"
  else
    display=$(bash "$desktop" start three --for run 2>>"$run_dir/desktop.log") ||
      { show_tail "$run_dir/desktop.log"; die "the virtual desktop did not start on $VANTRY_DISPLAY"; }
  fi
elif [[ -n ${DISPLAY:-} ]]; then
  display=$DISPLAY
  answers "$display" ||
    die "the X display $display (\$DISPLAY) cannot be reached; start its X server, or run without it: 'env -u DISPLAY make run' uses a virtual desktop"
  refuse_test_desktop "$display"
elif ! display=$(bash "$desktop" display 2>/dev/null); then
  say "      starting the virtual desktop (three monitors, Xorg with the dummy driver)"
  display=$(bash "$desktop" start three --for run 2>>"$run_dir/desktop.log") ||
    { show_tail "$run_dir/desktop.log"; die "the virtual desktop did not start; see build/run/desktop.log"; }
fi
answers "$display" || die "the X display $display cannot be reached (is its X server running?)"
virtual=0
[[ -n $(role_of "$display") ]] && virtual=1
export VANTRY_DISPLAY=$display
key=${display#*:}
key=${key//[^A-Za-z0-9.]/_}
run_state=$run_dir/$key.state
# The usual run logs to vantry.log; one on a display asked for by number keeps its own.
log=$run_dir/vantry.log
if ((explicit)); then log=$run_dir/vantry-$key.log; fi
if ((virtual)); then
  say "      $display, the virtual desktop: $(DISPLAY=$display xrandr --listactivemonitors 2>/dev/null | sed -n 's/^ *\([0-9]*\): *+\**[A-Za-z0-9]* *\([0-9]*\)\/[0-9]*x\([0-9]*\).*/\1: \2x\3/p' | paste -sd, | sed 's/,/, /g')"
else
  say "      $display"
fi

# --- 3. build -------------------------------------------------------------------
build_log=$run_dir/build.log
step 3 "building Vantry.exe and Keyhold.dll (log: build/run/build.log)"
started=$SECONDS
if ! $make_command -C "$repo" --no-print-directory BUILD="$(dirname "$win64_dir")" win64 >"$build_log" 2>&1; then
  grep -E 'error|Error' "$build_log" | head -n 10 | sed 's/^/  | /' >&2 || true
  die "the build failed; the whole output is in build/run/build.log"
fi
[[ -f $bin/Vantry.exe ]] || die "the build made no $bin/Vantry.exe; see build/run/build.log"
say "      built in $((SECONDS - started)) s"

# --- 4. Wine prefix -----------------------------------------------------------------
step 4 "Wine prefix ${VANTRY_WINEPREFIX#"$repo"/} (made once, in about 30 s)"
if ! "$repo/scripts/wine-run.sh" --prepare >"$run_dir/prefix.log" 2>&1; then
  show_tail "$run_dir/prefix.log"
  die "the Wine prefix $VANTRY_WINEPREFIX could not be created"
fi

# --- 5. Vantry and a sample window ------------------------------------------------
step 5 "starting Vantry.exe and a sample window (Notepad) (log: ${log#"$repo"/})"
# Started in its folder, as a double click on Windows does: MonitorInfo.dat is
# read from and saved to the current folder.
(cd "$bin" && exec setsid "$repo/scripts/wine-run.sh" "$bin/Vantry.exe" </dev/null >"$log" 2>&1) &
pid=$!
printf 'display=%s\nprefix=%s\npid=%s\nexplicit=%s\nprogram=%s\n' \
  "$display" "$VANTRY_WINEPREFIX" "$pid" "$explicit" "$bin/Vantry.exe" > "$run_state"

# Ready once its hidden main dialog exists; a program that fails (missing
# library, unreachable display) ends before that.
ready=0
for _ in $(seq 150); do
  kill -0 "$pid" 2>/dev/null || break
  if DISPLAY=$display xdotool search --classname '^vantry\.exe$' >/dev/null 2>&1; then
    ready=1
    break
  fi
  sleep 0.2
done
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid" && status=0 || status=$?
  rm -f "$run_state"
  if grep -qE "nodrv_CreateWindow|Make sure that your X server is running|cannot open display" "$log"; then
    die "Wine cannot reach the X display $display, so Vantry.exe could not open its windows; log: $log"
  fi
  show_tail "$log"
  if ((status == 0)); then
    die "Vantry.exe ended at once without an error: another Vantry probably runs in $VANTRY_WINEPREFIX (only one copy runs at a time); log: $log"
  fi
  die "Vantry.exe ended at once (exit code $status); log: $log"
fi
((ready)) || say "      Vantry.exe runs but showed no window within 30 s; log: $log"

# Notepad opens where its settings say, by default at the top-left corner of
# monitor 0, over the tray window that holds Vantry's icon: it is placed
# inside the same monitor, away from that corner.
notepad_at() {
  "$repo/scripts/wine-run.sh" reg add 'HKCU\Software\Microsoft\Notepad' /v "$1" /t REG_DWORD /d "$2" /f \
    </dev/null >>"$run_dir/notepad.log" 2>&1
}
: >"$run_dir/notepad.log"
if ! { notepad_at iWindowPosX 240 && notepad_at iWindowPosY 160 &&
  notepad_at iWindowPosDX 640 && notepad_at iWindowPosDY 440; }; then
  say "      Notepad's place could not be set (see build/run/notepad.log); it may cover the tray icon"
fi
(cd "$bin" && exec setsid "$repo/scripts/wine-run.sh" notepad </dev/null >>"$run_dir/notepad.log" 2>&1) &
for _ in $(seq 50); do
  DISPLAY=$display xdotool search --onlyvisible --classname '^notepad\.exe$' >/dev/null 2>&1 && break
  sleep 0.2
done
say "      Vantry.exe runs (pid $pid); its icon is in Wine's system tray window at the top-left corner of monitor 0 (left click: 画面設定, right click: the menu)"
echo >&2

if ((virtual)); then
  cat >&2 <<EOT
Try a chord. The virtual desktop has no window manager: keys go to the window
under the mouse pointer, and a window takes them once it was clicked. So point
at Notepad, click it, then press Shift+Win+→ (Win: the left Windows key):

  export DISPLAY=$display
  w=\$(xdotool search --onlyvisible --classname '^notepad\.exe\$' | head -1)
  xdotool mousemove --window "\$w" 200 200 click 1
  xdotool key shift+super+Right

Notepad moves to the next monitor, away from the pointer: run the mousemove
line again before the next chord (the other chords: README, keymap.dat).

EOT
else
  echo "Try a chord: click Notepad, then press Shift+Win+→ (Win: the left Windows key)." >&2
  echo >&2
fi
cat >&2 <<EOT
Look at it:  VANTRY_DISPLAY=$display scripts/screenshot.sh shot.png [MONITOR]
             (MONITOR counts from 0 as the hotkeys do; without it the whole desktop)
Stop it:     $stop_hint
EOT
