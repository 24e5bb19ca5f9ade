#!/usr/bin/env bash
# Sets up, builds and starts the program in the caller's working directory, where it writes
# feb.txt. Without a display (no DISPLAY, no WAYLAND_DISPLAY) it starts a private X server,
# serves it by VNC on the loopback address only and runs the program there. The program's
# end, or INT, TERM or HUP to this script, ends everything it started; the private folder
# (X cookie, VNC password, runtime directory) goes with them.
# FIBONACCI_PROGRAM may name a program already built: then nothing is set up or built.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
if [ -n "${FIBONACCI_PROGRAM:-}" ]; then
    program=$FIBONACCI_PROGRAM
else
    "$source_dir/scripts/setup.sh"
    "$source_dir/scripts/build.sh" default
    program=$source_dir/build/app/fibonacci
fi

private=$(mktemp -d) # mode 0700: the cookie and the password stay ours
program_pid=
xvfb_pid=
vnc_pid=
wm_pid=

# Whether a process runs: it exists and has not ended (a zombie waits only to be reaped).
alive() {
    local state
    state=$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null) || return 1
    [ "$state" != Z ]
}
# Ends the processes named, each by TERM and, if it outlives five seconds, by KILL.
stop() {
    local pid
    for pid in "$@"; do
        kill -TERM "$pid" 2>/dev/null
    done
    for pid in "$@"; do
        for _ in $(seq 50); do
            alive "$pid" || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}
cleanup() {
    # Neither a second signal nor a server's exit status may cut this short.
    trap '' INT TERM HUP
    set +e
    # The program first: it must not outlive its display by a moment.
    # shellcheck disable=SC2086 # the pids are numbers or nothing
    [ -n "$program_pid" ] && stop $program_pid
    # shellcheck disable=SC2086
    stop $wm_pid $vnc_pid $xvfb_pid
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

run_program() {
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

random_hex() { od -An -N"$1" -tx1 /dev/urandom | tr -d ' \n'; }

# A display number nobody uses: no socket and no lock file. Xvfb refuses a taken one, so a
# race with another server only costs a retry.
export XAUTHORITY=$private/Xauthority
display=
for number in $(seq 90 199); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] && continue
    touch "$XAUTHORITY"
    xauth -q add ":$number" MIT-MAGIC-COOKIE-1 "$(random_hex 16)"
    Xvfb ":$number" -auth "$XAUTHORITY" -nolisten tcp -noreset -screen 0 1280x800x24 \
        >"$private/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$number" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -e "/tmp/.X11-unix/X$number" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        display=:$number
        break
    fi
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
done
if [ -z "$display" ]; then
    echo "Could not start an X server (Xvfb) on any display from :90 to :199." >&2
    exit 1
fi

# One-time password, read from standard input so that it never shows in a process list.
password=$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | cut -c1-8)
printf '%s\n%s\ny\n' "$password" "$password" | x11vnc -storepasswd "$private/vncpasswd" >/dev/null 2>&1
chmod 600 "$private/vncpasswd"

x11vnc -display "$display" -auth "$XAUTHORITY" -localhost -noipv6 -rfbauth "$private/vncpasswd" \
    -forever -shared -quiet -o "$private/x11vnc.log" >"$private/x11vnc.out" 2>&1 &
vnc_pid=$!
port=
for _ in $(seq 100); do
    port=$(sed -n 's/^PORT=\([0-9]*\)$/\1/p' "$private/x11vnc.out" | head -n1)
    [ -n "$port" ] && break
    kill -0 "$vnc_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$port" ]; then
    echo "x11vnc did not start; its log:" >&2
    cat "$private/x11vnc.log" >&2 || true
    exit 1
fi

cat <<INFO
No display here, so the program runs on a private X server ($display), served by VNC on
127.0.0.1 port $port only.
  On this machine:  vncviewer localhost::$port
  From elsewhere:   ssh -N -L $port:127.0.0.1:$port $(id -un)@$(hostname -f 2>/dev/null || hostname)
                    then, there: vncviewer localhost::$port
  Password:         $password
Close the window (its close box, or Alt+F4) or press Ctrl+C here to end the program.
INFO

# A window manager gives the window its frame and close box, as on a desktop.
DISPLAY=$display openbox >"$private/openbox.log" 2>&1 &
wm_pid=$!

export DISPLAY=$display QT_QPA_PLATFORM=xcb
run_program
