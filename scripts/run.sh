#!/usr/bin/env bash
# Installs what running needs, builds and starts the program in the caller's working
# directory, where it writes feb.txt. Without a display (no DISPLAY, no WAYLAND_DISPLAY) it
# starts a private X server, serves it by VNC on the loopback address only and runs the
# program there. The program's end, or INT, TERM or HUP to this script, ends everything it
# started, the program's session bus included; the private folder (X cookie, VNC password,
# runtime directory) goes with them.
# FIBONACCI_PROGRAM may name a program already built: then nothing is set up or built.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib/private-display.sh
source "$source_dir/scripts/lib/private-display.sh"
if [ -n "${FIBONACCI_PROGRAM:-}" ]; then
    program=$FIBONACCI_PROGRAM
else
    "$source_dir/scripts/setup.sh" run
    (cd "$source_dir" && cmake --preset default >/dev/null &&
        cmake --build --preset default --target fibonacci)
    program=$source_dir/build/app/fibonacci
fi

private=$(mktemp -d) # mode 0700: the cookie and the password stay ours
program_pid=
bus_pid=
vnc_pid=
private_display_server_pid=
private_display_wm_pid=

cleanup() {
    # Neither a second signal nor a server's exit status may cut this short.
    trap '' INT TERM HUP
    set +e
    # The program first: it must not outlive its display or its bus by a moment.
    # shellcheck disable=SC2086 # the pids are numbers or nothing
    [ -n "$program_pid" ] && stop_processes $program_pid
    # shellcheck disable=SC2086
    stop_processes $bus_pid $private_display_wm_pid $vnc_pid $private_display_server_pid
    rm -rf "$private"
}
trap cleanup EXIT
# bash runs a trap only once the command in the foreground is done, so every long-lived
# child runs in the background and the script waits for it.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Qt keeps per-user sockets there and warns at every start without one.
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ]; then
    mkdir -m 0700 "$private/runtime"
    export XDG_RUNTIME_DIR=$private/runtime
fi

# Qt asks the session bus for the accessibility bus and the desktop's settings. Without
# one of the caller's, libdbus launches one (with dbus-x11 installed) that outlives the
# program; a bus of the script's own ends with it instead.
start_session_bus() {
    [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || return 0
    command -v dbus-daemon >/dev/null || return 0
    mkfifo "$private/bus-address"
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$private/session-bus" \
        --print-address=3 3>"$private/bus-address" >"$private/dbus.log" 2>&1 &
    bus_pid=$!
    local address
    if ! address=$(read_ready_line "$private/bus-address" 15); then
        echo "dbus-daemon did not start; its log:" >&2
        cat "$private/dbus.log" >&2
        exit 1
    fi
    export DBUS_SESSION_BUS_ADDRESS=$address
}

run_program() {
    start_session_bus
    "$program" &
    program_pid=$!
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    exit "$status"
}

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    run_program
fi

private_display_start "$private" || exit 1
display=$private_display

# One-time password, read from standard input so that it never shows in a process list.
password=$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | cut -c1-8)
printf '%s\n%s\ny\n' "$password" "$password" | x11vnc -storepasswd "$private/vncpasswd" >/dev/null 2>&1
chmod 600 "$private/vncpasswd"

# The loopback address by number and no IPv6 port: -localhost has x11vnc look the name up
# for IPv6, which waits 5 s or more where no resolver answers, and without -rfbportv6 -1 it
# listens on every IPv6 address.
x11vnc -display "$display" -auth "$XAUTHORITY" -listen 127.0.0.1 -allow 127.0.0.1 -noipv6 \
    -rfbportv6 -1 -rfbauth "$private/vncpasswd" -forever -shared -quiet \
    -o "$private/x11vnc.log" >"$private/x11vnc.out" 2>&1 &
vnc_pid=$!
vnc_port() { sed -n 's/^PORT=\([0-9]*\)$/\1/p' "$private/x11vnc.out" | head -n1; }
vnc_port_or_gone() { [ -n "$(vnc_port)" ] || ! process_alive "$vnc_pid"; }
wait_until 30 vnc_port_or_gone || true # a loaded machine starts it slowly
port=$(vnc_port)
if [ -z "$port" ]; then
    echo "x11vnc did not start; its log:" >&2
    cat "$private/x11vnc.log" >&2 || true
    exit 1
fi

# A window manager gives the window its frame and close box, as on a desktop.
private_display_window_manager "$private" || exit 1

cat <<INFO
No display here, so the program runs on a private X server ($display), served by VNC on
127.0.0.1 port $port only.
  On this machine:  vncviewer localhost::$port
  From elsewhere:   ssh -N -L $port:127.0.0.1:$port $(id -un)@$(hostname -f 2>/dev/null || hostname)
                    then, there: vncviewer localhost::$port
  Password:         $password
Close the window (its close box, or Alt+F4) or press Ctrl+C here to end the program.
INFO

export DISPLAY=$display QT_QPA_PLATFORM=xcb
run_program
