# shellcheck shell=bash
# Sourced by the tests that drive the Windows program from outside, as a user would: on the
# private display of the wine_display fixture, in a scratch folder of their own, with
# xdotool's keys and clicks; what they check is read from outside (feb.txt, the X windows,
# the clipboard) or by window_probe, a Windows program of ours inside the same Wine.
# CTest hands over the paths: FIB_DISPLAY_STATE, FIB_WINE, FIB_PROGRAM, FIB_PROBE,
# FIB_HOLDER, FIB_LAYOUT, FIB_SCRATCH.
set -euo pipefail

: "${FIB_DISPLAY_STATE:?}" "${FIB_WINE:?}" "${FIB_PROGRAM:?}" "${FIB_PROBE:?}" "${FIB_HOLDER:?}"
: "${FIB_LAYOUT:?}" "${FIB_SCRATCH:?}"

# shellcheck source=../../support/RequireTool.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../support/RequireTool.sh"
require_tool xdotool xdotool
require_tool xclip xclip
require_tool xwininfo x11-utils
require_tool xprop x11-utils

if [ ! -f "$FIB_DISPLAY_STATE/env" ]; then
    echo "the private display is not up (the wine_display fixture did not start it)" >&2
    exit 1
fi
# shellcheck source=/dev/null
. "$FIB_DISPLAY_STATE/env"
export DISPLAY WINEPREFIX

work=$(mktemp -d "$FIB_SCRATCH/$(basename "$0" .sh).XXXXXX")
started_pids=()
end_test() {
    local status=$?
    local pid
    for pid in "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    # What watched them notes their end before the folder goes.
    wait
    if [ "$status" -eq 0 ]; then
        rm -rf "$work"
    else
        echo "the test's folder, with the screen at the failure (screen.bmp): $work" >&2
    fi
}
trap end_test EXIT

fail() { # MESSAGE...
    echo "FAILED: $*" >&2
    "$FIB_WINE" "$FIB_PROBE" shot "$work/screen.bmp" </dev/null >/dev/null 2>&1 || true
    exit 1
}

probe() { # COMMAND ARGUMENTS...
    "$FIB_WINE" "$FIB_PROBE" "$@" </dev/null
}

# wait_until SECONDS WHAT COMMAND...: runs COMMAND until it succeeds; fails the test with
# WHAT when it has not within SECONDS.
wait_until() {
    local limit=$1 what=$2
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$what (waited $limit s)"
        sleep 0.1
    done
}

# until_found SECONDS WHAT COMMAND...: prints what COMMAND prints once it succeeds.
until_found() {
    local limit=$1 what=$2 found
    shift 2
    local deadline=$((SECONDS + limit))
    until found=$("$@" 2>/dev/null); do
        [ "$SECONDS" -lt "$deadline" ] || fail "$what (waited $limit s)"
        sleep 0.1
    done
    printf '%s\n' "$found"
}

# launch DIR OUTPUT PROGRAM ARGUMENTS...: starts a Windows program with DIR as its working
# directory and its output to the file OUTPUT, and sets launched_pid, the process's id,
# which its windows carry as _NET_WM_PID. Its exit code lands in $work/exit.PID.
launch() {
    local dir=$1 output=$2 pid_file
    shift 2
    pid_file=$(mktemp "$work/.pid.XXXXXX")
    (
        cd "$dir"
        "$FIB_WINE" "$@" </dev/null >>"$output" 2>&1 &
        pid=$!
        echo "$pid" >"$pid_file"
        code=0
        wait "$pid" || code=$?
        echo "$code" >"$work/exit.$pid"
    ) &
    wait_until 10 "$1 was not started" test -s "$pid_file"
    launched_pid=$(cat "$pid_file")
    started_pids+=("$launched_pid")
}

# start_program DIR: starts the program in DIR and sets program_pid.
start_program() {
    launch "$1" "$work/program.log" "$FIB_PROGRAM"
    program_pid=$launched_pid
}

# exit_code PID SECONDS: the program's exit code once it has ended.
exit_code() {
    wait_until "$2" "process $1 did not end" test -s "$work/exit.$1"
    cat "$work/exit.$1"
}

viewable() { # WINDOW
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

find_main_window() { # PID
    local window
    for window in $(xdotool search --all --pid "$1" --name '^Form1$' 2>/dev/null); do
        # A box titled Form1 would match the name too; Windows' boxes are of the dialog
        # class #32770.
        viewable "$window" || continue
        [ "$(probe box "$window" 2>/dev/null | head -1)" != "#32770" ] || continue
        echo "$window"
        return 0
    done
    return 1
}

# main_window PID: the program's main window, once it is shown and its message loop runs.
main_window() {
    local window
    window=$(until_found 30 "process $1 showed no window Form1" find_main_window "$1")
    wait_idle "$window"
    echo "$window"
}

# wait_idle WINDOW: returns once the window's thread takes messages again, which it does
# only between runs (or while a box is up).
wait_idle() {
    probe idle "$1" 60000 || fail "window $1 took no message for 60 s"
}

find_box() { # PID MAIN: any other window of the program that is shown, but the taskbar
    # entry, the window the main window stands over
    local window entry
    entry=$(xprop -id "$2" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p')
    for window in $(xdotool search --all --pid "$1" --name '.*' 2>/dev/null); do
        [ "$window" != "$2" ] || continue
        [ -z "$entry" ] || [ "$((window))" != "$((entry))" ] || continue
        viewable "$window" || continue
        echo "$window"
        return 0
    done
    return 1
}

box_of() { # PID MAIN: the box the program shows, once it is there
    until_found 20 "process $1 showed no box" find_box "$1" "$2"
}

not() { # COMMAND...
    ! "$@"
}

box_caption() { # BOX
    xdotool getwindowname "$1"
}

clipboard() {
    xclip -selection clipboard -o 2>/dev/null | tr -d '\r'
}

clipboard_holds() { # TEXT
    [ "$(clipboard)" = "$1" ]
}

is_active() { # WINDOW
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# The text Ctrl+C copies from a box, as Qt's box does on Windows (and Windows' own, though
# not Wine 8.0's): the caption, the text and the buttons, each between lines of dashes.
copied_box_text() { # BOX
    local marker="nothing copied yet $$ $RANDOM"
    printf '%s' "$marker" | xclip -selection clipboard -quiet >/dev/null 2>&1 &
    local owner=$!
    started_pids+=("$owner")
    wait_until 5 "xclip did not take the clipboard" clipboard_holds "$marker"
    activate "$1"
    xdotool key ctrl+c
    wait_until 5 "Ctrl+C in the box copied nothing" not clipboard_holds "$marker"
    kill "$owner" 2>/dev/null || true
    clipboard | awk '/^-+$/ { ++separators; next } separators == 2'
}

# box_text BOX: the box's text. A Windows message box (class #32770) keeps it in a static
# control, which the probe reads; Qt's box draws it into its one window, so it is copied.
box_text() {
    local seen
    seen=$(probe box "$1") || fail "the probe found no window for box $1"
    if [ "$(head -1 <<<"$seen")" = "#32770" ]; then
        tail -n +2 <<<"$seen"
    else
        copied_box_text "$1"
    fi
}

# expect_box PID MAIN CAPTION TEXT: the program shows a box with that caption and text.
expect_box() {
    local box caption text
    box=$(box_of "$1" "$2")
    caption=$(box_caption "$box")
    text=$(box_text "$box")
    [ "$caption" = "$3" ] || fail "the box's caption is \"$caption\", not \"$3\""
    [ "$text" = "$4" ] || fail "the box reads \"$text\", not \"$4\""
}

# dismiss_box PID MAIN: presses Enter in the box (its OK button has the focus) and waits
# until it is gone.
dismiss_box() {
    local box
    box=$(box_of "$1" "$2")
    activate "$box"
    xdotool key Return
    wait_until 10 "the box stayed up after Enter" not find_box "$1" "$2"
}

client_origin() { # WINDOW: the client area's top-left corner on the screen
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                             END { print x, y }'
}

# control_geometry NAME: left, top, width and height of a control in the stored layout.
control_geometry() {
    awk -v name="$1" '
        index($0, "name=\"" name "\"") { inside = 1 }
        inside && /<(x|y|width|height)>/ {
            key = $0; sub(/^ *</, "", key); sub(/>.*/, "", key)
            value = $0; gsub(/[^0-9]/, "", value)
            geometry[key] = value
            if (++found == 4) { print geometry["x"], geometry["y"], geometry["width"], geometry["height"]; exit }
        }' "$FIB_LAYOUT"
}

# control_centre WINDOW NAME: where a control's centre is on the screen.
control_centre() {
    local left top x y width height
    read -r left top < <(client_origin "$1")
    read -r x y width height < <(control_geometry "$2")
    [ -n "$height" ] || fail "no control $2 in $FIB_LAYOUT"
    echo "$((left + x + width / 2)) $((top + y + height / 2))"
}

click_control() { # WINDOW NAME
    local x y
    read -r x y < <(control_centre "$1" "$2")
    xdotool mousemove "$x" "$y" click 1
}

# enter_count WINDOW TEXT: clicks into the count field, selects what it holds and types
# TEXT over it.
enter_count() {
    click_control "$1" Edit1
    xdotool key End shift+Home
    xdotool type --delay 30 "$2"
}

activate() { # WINDOW
    xdotool windowactivate "$1"
    wait_until 5 "window $1 did not become active" is_active "$1"
}

# control_pixels WINDOW NAME: a hash of what a control shows, within its border.
control_pixels() {
    local x y width height
    read -r x y width height < <(control_geometry "$2")
    probe pixels "$1" $((x + 3)) $((y + 3)) $((width - 6)) $((height - 6)) ||
        fail "the probe could not read the pixels of $2"
}

# term_lines COUNT: what a run of COUNT terms appends to feb.txt, one term text and CR LF
# per term.
term_lines() {
    local previous=1 current=2 next k
    for ((k = 0; k < $1; ++k)); do
        next=$(((previous + current) & 0xFFFFFFFF))
        previous=$current
        current=$next
        printf '%s\r\n' "$next"
    done
}

shown_bytes() { # FILE
    if [ -f "$1" ]; then
        od -An -c "$1" | tr -s ' \n' ' ' | head -c 400
    else
        echo "(no file)"
    fi
}

file_size() { # FILE
    if [ -f "$1" ]; then stat -c %s "$1"; else echo 0; fi
}

# expect_log DIR EXPECTED_FILE: DIR's feb.txt holds exactly the bytes of EXPECTED_FILE.
expect_log() {
    cmp -s "$2" "$1/feb.txt" ||
        fail "feb.txt holds: $(shown_bytes "$1/feb.txt"); expected: $(shown_bytes "$2")"
}

# wait_log WINDOW DIR EXPECTED_FILE: waits until feb.txt has grown to the expected size (30
# seconds at most) and the run has ended, then compares it byte for byte.
wait_log() {
    local size deadline=$((SECONDS + 30))
    size=$(file_size "$3")
    while [ "$(file_size "$2/feb.txt")" -lt "$size" ] && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
    wait_idle "$1"
    expect_log "$2" "$3"
}
