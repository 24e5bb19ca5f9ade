#!/usr/bin/env bash
# Runs a Qt Test program of the Windows build through its launcher and prints its report.
# Qt Test sends its plain-text report to the debugger instead of standard output when the
# program has no console, as under Wine: the report goes to a file and is printed from
# there, also when the run is ended from outside (CTest's time-out). The file's folder is
# open to all, for a launcher that runs the program as another user.
# Usage: qt-test-on-wine.sh LAUNCHER... PROGRAM [ARGUMENTS...]
set -euo pipefail
folder=$(mktemp -d "${TMPDIR:-/tmp}/qt-test-report.XXXXXX")
chmod a+rwx "$folder"
report=$folder/report.txt
# shellcheck disable=SC2317 # called by the trap
finish() {
    cat "$report" 2>/dev/null || echo "qt-test-on-wine.sh: the program wrote no report" >&2
    rm -rf "$folder"
}
trap finish EXIT
"$@" -o "$report,txt" &
child=$!
trap 'kill -TERM "$child" 2>/dev/null || true; wait "$child" || true; exit 143' TERM INT
status=0
wait "$child" || status=$?
exit "$status"
