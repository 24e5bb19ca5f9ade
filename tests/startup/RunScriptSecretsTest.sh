#!/usr/bin/env bash
# scripts/run.sh without a display, with a program already built, every command it and its
# children run traced (strace, execve) until TERM ends it: no command line held the X
# cookie or the VNC password, as any local user can read a command line in /proc while it
# runs.
# Arguments: the run script, the program.
set -euo pipefail
# shellcheck source=../support/RequireTool.sh
source "$(dirname "$0")/../support/RequireTool.sh"
# shellcheck source=RunScriptCase.sh
source "$(dirname "$0")/RunScriptCase.sh"
require_tool strace strace
require_tool Xvfb xvfb
require_tool xauth xauth
require_tool x11vnc x11vnc
require_tool openbox openbox
require_tool xprop x11-utils
require_tool pgrep procps

begin_run_script_cases "$1" "$2"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$scratch/case
trace=$scratch/execve.txt
# Only execve stops the traced processes (seccomp-bpf), so the script runs at nearly its
# own pace; long strings whole.
start_run_script "$work" -u DISPLAY -- \
    strace -f -qq --seccomp-bpf -e trace=execve -s 100000 -o "$trace"
await_program "$work" || fail "$start_failure"

xauthority=$(tr '\0' '\n' <"/proc/$program_pid/environ" | sed -n 's/^XAUTHORITY=//p')
cookie=$(xauth -f "$xauthority" list | awk '{ print $3 }')
password=$(sed -n 's/^ *Password: *//p' "$work/stdout")
[[ $cookie =~ ^[0-9a-f]{32}$ ]] || fail "no cookie in the program's $xauthority: '$cookie'"
[[ $password =~ ^[A-Za-z0-9]+$ ]] || fail "no password in what the script printed: $(cat "$work/stdout")"

kill -TERM "$(pgrep -P "$script_pid" -x bash)"
wait_until "$run_script_end_seconds" ended "$script_pid" ||
    fail "the script still runs $run_script_end_seconds s after TERM"

# The check sees something only if the trace holds the commands that were handed the secrets.
for command in xauth Xvfb x11vnc fibonacci; do
    grep -q "execve(\"[^\"]*/$command\"" "$trace" || fail "the trace shows no $command: $(cat "$trace")"
done
leaks=$(grep -F -e "$cookie" "$trace" || true)
[ -z "$leaks" ] || fail "the X cookie on a command line: $leaks"
leaks=$(grep -F -e "$password" "$trace" || true)
[ -z "$leaks" ] || fail "the VNC password on a command line: $leaks"
echo "neither the X cookie nor the VNC password was on a command line"
