# shellcheck shell=bash
# Sourced by scripts/run.sh and scripts/screenshots.sh: a private X server and a window
# manager on it, made the way the tests make theirs. The caller owns the processes: it ends
# them (stop_processes) and removes the folder it named.

# Whether a process runs: it exists and has not ended (a zombie waits only to be reaped).
process_alive() {
    local state
    state=$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null) || return 1
    [ "$state" != Z ]
}

# Runs a command every tenth of a second until it succeeds, for $1 seconds at most by the
# clock: on a loaded machine each try is slow, so a count of tries bounds no time. Fails
# once the time is up.
wait_until() {
    local limit=$1 start=${EPOCHREALTIME//[!0-9]/}
    shift
    until "$@"; do
        ((${EPOCHREALTIME//[!0-9]/} - start < limit * 1000000)) || return 1
        sleep 0.1
    done
}

# Ends the processes named, each by TERM and, if it outlives five seconds, by KILL.
stop_processes() {
    local pid
    for pid in "$@"; do
        kill -TERM "$pid" 2>/dev/null
    done
    for pid in "$@"; do
        wait_until 5 process_ended "$pid" || kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}
process_ended() { ! process_alive "$1"; }

# Reads the line a background child writes to the named pipe $1 once it is ready, waiting
# at most $2 seconds; prints it. Fails if the child closes the pipe first or the time is up.
read_ready_line() {
    local fd line
    exec {fd}<"$1"
    IFS= read -r -t "$2" -u "$fd" line || line=
    exec {fd}<&-
    rm -f "$1"
    [ -n "$line" ] && printf '%s\n' "$line"
}

# Starts Xvfb on a display number it picks itself, which it reports once it takes clients
# (-displayfd), behind a cookie in $1/Xauthority (exported as XAUTHORITY). Sets
# private_display (":N") and private_display_server_pid; Xvfb logs to $1/xvfb.log.
private_display_start() {
    local folder=$1 cookie number
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    # The server accepts every cookie in its file, whatever display it is filed under; the
    # clients' file names the display, known only once the server has picked it.
    touch "$folder/Xauthority-server" "$folder/Xauthority"
    add_cookie "$folder/Xauthority-server" :0 "$cookie"
    mkfifo "$folder/display-number"
    # Without -noreset the server resets when its last client leaves, and a client that
    # comes right then is refused.
    Xvfb -displayfd 3 -auth "$folder/Xauthority-server" -nolisten tcp -noreset \
        -screen 0 1280x800x24 3>"$folder/display-number" >"$folder/xvfb.log" 2>&1 &
    # shellcheck disable=SC2034 # the caller ends it
    private_display_server_pid=$!
    if ! number=$(read_ready_line "$folder/display-number" 15); then
        echo "Xvfb did not start; its log:" >&2
        cat "$folder/xvfb.log" >&2
        return 1
    fi
    private_display=:$number
    export XAUTHORITY=$folder/Xauthority
    add_cookie "$XAUTHORITY" "$private_display" "$cookie"
}

# Files cookie $3 for display $2 in authority file $1. The cookie goes to xauth on its
# standard input: any local user may read a command line.
add_cookie() {
    printf 'add %s MIT-MAGIC-COOKIE-1 %s\n' "$2" "$3" | xauth -q -f "$1" source -
}

# Starts openbox on the private display and waits until it has taken the screen (it names
# its check window on the root window). Sets private_display_wm_pid; logs to $1/openbox.log.
private_display_window_manager() {
    local folder=$1
    DISPLAY=$private_display openbox >"$folder/openbox.log" 2>&1 &
    private_display_wm_pid=$!
    wait_until 15 window_manager_up_or_gone
    window_manager_up && return 0
    echo "openbox did not take the screen; its log:" >&2
    cat "$folder/openbox.log" >&2
    return 1
}
window_manager_up() {
    xprop -display "$private_display" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
        grep -q 'window id'
}
window_manager_up_or_gone() { window_manager_up || ! process_alive "$private_display_wm_pid"; }
