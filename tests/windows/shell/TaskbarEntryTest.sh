#!/usr/bin/env bash
# The taskbar entry: a window of its own titled with the application title (from the file's
# real name: SEQ.EXE gives Seq) and showing the application icon; the form, titled Form1, is
# owned by it and has no taskbar button. Minimising the form minimises the application into
# the entry, restoring the entry brings the form back, and Close on the entry ends the
# program. Seen from Windows' side and from the X server's, as a taskbar sees it.
# Usage: TaskbarEntryTest.sh PROGRAM ICON.xpm
# shellcheck source=tests/windows/shell/shell-test.sh
. "$(dirname "$0")/shell-test.sh"
require_tool xprop x11-utils
require_tool xdotool xdotool
program=$scratch/SEQ.EXE
cp "$1" "$program"
icon_source=$2

x_state() { # X-WINDOW: its WM_STATE (Normal, Iconic) or "withdrawn"
    local state
    state=$(xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p')
    echo "${state:-withdrawn}"
}

net_wm_state() {
    xprop -id "$1" -notype _NET_WM_STATE
}

# The XPM's pixels as X's icons carry them: ARGB, one decimal number each, row by row;
# "None" is a pixel with nothing of alpha.
xpm_pixels() {
    awk -F'"' '
        function hex(digits,   value, i) {
            for (i = 1; i <= length(digits); i++)
                value = value * 16 + index("0123456789ABCDEF", toupper(substr(digits, i, 1))) - 1
            return value
        }
        NF < 3 { next }
        !header { split($2, h, " "); width = h[1]; colours = h[3]; header = 1; next }
        colours > 0 {
            n = split($2, part, " ")
            argb[substr($2, 1, 1)] = part[n] == "None" ? 0 : 4278190080 + hex(substr(part[n], 2))
            colours--
            next
        }
        { for (i = 1; i <= width; i++) printf "%.0f\n", argb[substr($2, i, 1)] }
    ' "$icon_source"
}

# The 32 by 32 picture of a window's _NET_WM_ICON (width, height, pixels, and again for
# each size), one number a line.
x_icon_pixels() {
    xprop -id "$1" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON |
        sed 's/^_NET_WM_ICON=//' | tr ',' '\n' | tr -d ' ' |
        awk '{ values[++n] = $1 }
             END {
                 for (at = 1; at < n; at += 2 + values[at] * values[at + 1]) {
                     if (values[at] == 32 && values[at + 1] == 32) {
                         for (i = 0; i < 32 * 32; i++) print values[at + 2 + i]
                         exit
                     }
                 }
             }'
}

start - "$program"
expect "start" entry.title=Seq entry.visible=1 entry.owner=none entry.taskbar=1 \
    form.title=Form1 form.visible=1 form.owner=entry form.taskbar=0 form.active=1
entry=$(seen entry.x11)
form=$(seen form.x11)
if [ "$entry" = 0 ] || [ "$form" = 0 ]; then
    fail "Wine names no X window for the entry or the form"
fi

# What a taskbar reads: the entry is a client of its own with the title and the icon, the
# form is left out of the taskbar and stands over the entry.
xprop -root _NET_CLIENT_LIST | grep -qw "$(printf '0x%x' "$entry")" ||
    fail "the entry is not among the window manager's clients"
[ "$(xprop -id "$entry" -notype _NET_WM_NAME)" = '_NET_WM_NAME = "Seq"' ] ||
    fail "the entry's _NET_WM_NAME: $(xprop -id "$entry" _NET_WM_NAME)"
[ "$(xprop -id "$entry" -notype WM_NAME)" = 'WM_NAME = "Seq"' ] ||
    fail "the entry's WM_NAME: $(xprop -id "$entry" WM_NAME)"
net_wm_state "$entry" | grep -q SKIP_TASKBAR && fail "the entry is left out of the taskbar"
net_wm_state "$form" | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "the form is not left out of the taskbar: $(net_wm_state "$form")"
xprop -id "$form" WM_TRANSIENT_FOR | grep -qw "$(printf '0x%x' "$entry")" ||
    fail "the form does not stand over the entry: $(xprop -id "$form" WM_TRANSIENT_FOR)"
[ "$(xprop -id "$form" -notype _NET_WM_NAME)" = '_NET_WM_NAME = "Form1"' ] ||
    fail "the form's title: $(xprop -id "$form" _NET_WM_NAME)"
xpm_pixels >"$scratch/expected-icon"
x_icon_pixels "$entry" >"$scratch/entry-icon"
[ "$(wc -l <"$scratch/expected-icon")" = 1024 ] || fail "the icon's source is not 32 by 32"
cmp -s "$scratch/expected-icon" "$scratch/entry-icon" ||
    fail "the entry's 32 by 32 icon is not the source's picture: $(diff "$scratch/expected-icon" "$scratch/entry-icon" | head -5)"

# The form's minimise box, as the window manager draws it, and the entry's taskbar button.
xdotool windowminimize "$form"
expect "minimised from the form" entry.iconic=1 form.visible=0 running=1
[ "$(x_state "$entry")" = Iconic ] || fail "the X entry is $(x_state "$entry") after minimising"
[ "$(x_state "$form")" != Normal ] || fail "the X form is still shown after minimising"
xdotool windowactivate "$entry"
expect "restored from the entry" entry.iconic=0 form.visible=1 form.iconic=0 form.active=1
[ "$(x_state "$form")" = Normal ] || fail "the X form is $(x_state "$form") after restoring"

# The same through Windows' messages, maximised: the form comes back as it went.
probe send "$PID" maximise-form
expect "maximised" form.zoomed=1
probe send "$PID" minimise-form
expect "maximised, minimised" entry.iconic=1 form.visible=0
probe send "$PID" restore-entry
expect "maximised, restored" entry.iconic=0 form.visible=1 form.zoomed=1 form.active=1

# Close on the taskbar entry closes the form and ends the program.
probe send "$PID" close-entry
code=$(exit_code)
[ "$code" = 0 ] || fail "closed from the entry: exit code $code"

# ... also before the form was ever shown, on a minimised start.
start 7 "$program"
expect "minimised start" entry.iconic=1 form.visible=0
probe send "$PID" close-entry
code=$(exit_code)
[ "$code" = 0 ] || fail "minimised start closed from the entry: exit code $code"
echo "taskbar entry: as expected"
