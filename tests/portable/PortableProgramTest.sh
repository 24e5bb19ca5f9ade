#!/usr/bin/env bash
# The portable archive as a user meets it, on a desktop without Qt (without-qt.sh hides
# Debian's Qt and the X libraries only Qt pulls in). A missing tool skips a case (exit
# code 77) with the package that brings it; under CI=true it fails.
#
# Arguments: the case, then its own:
#   unpack ARCHIVE FOLDER   unpacks the archive afresh into FOLDER: one folder holding
#                           exactly what the archive should
#   requirements FOLDER     the read-me names the newest glibc and libstdc++ symbol
#                           versions the program and the libraries beside it use
#   menu FOLDER             the read-me's commands that put the program in the menu make a
#                           valid menu entry that starts it, and place its icon
#   hidden                  Debian's Qt and those X libraries are out of reach in the
#                           namespace (a program on Debian's Qt does not load)
#   window PROGRAM          the window comes up titled Form1, with the 32-pixel icon (its
#                           Russian texts: the screen reader's test, run on it too)
#   typing PROGRAM          digits typed with real keys and the compute button give
#                           feb.txt byte for byte
#   compose PROGRAM         the same for a digit composed from a key sequence (the compose
#                           input context, which a static Qt has only when linked in)
#   failed-start PROGRAM    without a display or a platform plugin: exit code 1 and the
#                           "Application Error" report
set -euo pipefail
here=$(dirname "$(realpath "$0")")
without_qt=$here/without-qt.sh
# shellcheck source=../support/RequireTool.sh
source "$here/../support/RequireTool.sh"
# shellcheck source=../../scripts/lib/private-display.sh
source "$here/../../scripts/lib/private-display.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

scratch=$(mktemp -d)
pids=()
finish() {
    exec 2>/dev/null
    # shellcheck disable=SC2317 # run by the trap
    stop_processes "${pids[@]}" || true
    # shellcheck disable=SC2317
    rm -rf "$scratch"
}
trap finish EXIT

# The program started under the namespace on the private display, from the scratch folder,
# with the variables program_environment names.
program_environment=()
start_program() {
    require_tool Xvfb xvfb
    require_tool xauth xauth
    require_tool xdotool xdotool
    private_display_start "$scratch" || fail "no X server for the test"
    pids+=("$private_display_server_pid")
    mkdir -p "$scratch/work"
    (cd "$scratch/work" && exec env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_SCALE_FACTOR \
        DISPLAY="$private_display" QT_QPA_PLATFORM=xcb "${program_environment[@]}" \
        "$without_qt" "$1" 2>"$scratch/stderr.txt") &
    pids+=("$!")
    export DISPLAY=$private_display
    if ! window=$(timeout 20 xdotool search --sync --name '^Form1$' | head -1) || [ -z "$window" ]; then
        cat "$scratch/stderr.txt" >&2
        fail "no window titled Form1"
    fi
}

# Keys $3... typed into the program $1's count field, then Tab to the compute button and
# Space: feb.txt must then hold exactly the first $2 terms.
typed_count_is_logged() {
    local program=$1 count=$2 expected="" older=1 newer=2 term
    shift 2
    start_program "$program"
    # No window manager gives the window the keyboard: given as a user's click would.
    xdotool windowfocus --sync "$window"
    xdotool key --delay 50 "$@" Tab space
    for _ in $(seq "$count"); do
        term=$((older + newer)) older=$newer newer=$term
        expected+="$term"$'\r\n'
    done
    for _ in $(seq 100); do
        [ "$(wc -l <"$scratch/work/feb.txt" 2>/dev/null)" = "$count" ] && break
        sleep 0.1
    done
    [ "$(od -c <"$scratch/work/feb.txt")" = "$(printf '%s' "$expected" | od -c)" ] ||
        fail "feb.txt holds:"$'\n'"$(od -c "$scratch/work/feb.txt" 2>&1)"
}

# The highest version of the symbol set $1 (GLIBC, GLIBCXX) the ELF files $2... use.
newest_version() {
    local prefix=$1
    shift
    objdump -T "$@" | grep -o "(${prefix}_[0-9.]*)" | tr -d '()' | sort -uV | tail -1
}

case $1 in
unpack)
    require_tool readelf binutils
    archive=$2 folder=$3
    rm -rf "$folder"
    mkdir -p "$folder"
    tar -C "$folder" -xzf "$archive"
    name=$(basename "$archive" .tar.gz)
    expected="$name
$name/README.txt
$name/example.c_seed_99a8bab2.fibonacci.desktop
$name/fibonacci
$name/fibonacci.svg
$name/libxcb-xkb.so.1
$name/libxkbcommon-x11.so.0"
    listed=$(cd "$folder" && find . -mindepth 1 | sed 's|^\./||' | sort)
    [ "$listed" = "$expected" ] || fail "the archive holds:"$'\n'"$listed"$'\n'"expected:"$'\n'"$expected"
    [ -x "$folder/$name/fibonacci" ] || fail "the program is not executable"
    runpath=$(readelf -d "$folder/$name/fibonacci" | sed -n 's/.*(R[UN]*PATH).*\[\(.*\)\]/\1/p')
    [ "$runpath" = "\$ORIGIN" ] || fail "the program searches its libraries in '$runpath', not beside itself"
    ;;
requirements)
    require_tool objdump binutils
    folder=$2
    readme=$folder/README.txt
    for symbols in GLIBC GLIBCXX; do
        newest=$(newest_version "$symbols" "$folder/fibonacci" "$folder"/lib*.so.*)
        [ -n "$newest" ] || fail "no $symbols symbols in the program"
        grep -qF "($newest)" "$readme" || fail "the read-me does not name $newest, the newest $symbols the program needs"
        named=$(grep -o "(${symbols}_[0-9.]*)" "$readme" | tr -d '()')
        [ "$named" = "$newest" ] || fail "the read-me names $named; the program needs $newest"
    done
    ;;
menu)
    require_tool desktop-file-validate desktop-file-utils
    folder=$2
    # The indented lines of the read-me's paragraph on the menu, run as a user would.
    sed -n '/^To put it in your menu/,/^To take it out/p' "$folder/README.txt" |
        sed -n 's/^    //p' >"$scratch/menu.sh"
    [ -s "$scratch/menu.sh" ] || fail "the read-me says nothing on the menu"
    (cd "$folder" && HOME=$scratch/home bash -e "$scratch/menu.sh") || fail "the read-me's menu commands fail"
    entry=$scratch/home/.local/share/applications/example.c_seed_99a8bab2.fibonacci.desktop
    desktop-file-validate "$entry" || fail "the menu entry is not valid"
    grep -qxF "Exec=\"$(cd "$folder" && pwd)/fibonacci\"" "$entry" || fail "the entry starts: $(grep ^Exec= "$entry")"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -f "$scratch/home/.local/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon $icon in the user's theme"
    ;;
hidden)
    # A tool of Debian's Qt that links its Core library, copied out of the folder hidden.
    cp /usr/lib/qt6/libexec/rcc "$scratch/rcc"
    "$scratch/rcc" --version >/dev/null || fail "Debian's rcc does not run outside the namespace"
    if "$without_qt" "$scratch/rcc" --version >"$scratch/out.txt" 2>&1; then
        fail "a program on Debian's Qt runs in the namespace"
    fi
    grep -q "libQt6Core.so.6" "$scratch/out.txt" || fail "rcc failed otherwise: $(cat "$scratch/out.txt")"
    # shellcheck disable=SC2016 # expanded in the namespace
    "$without_qt" bash -c '
        for library in libxcb-icccm.so.4 libxcb-image.so.0 libxcb-keysyms.so.1 \
            libxcb-render-util.so.0 libxcb-util.so.1 libxkbcommon-x11.so.0 libxcb-xkb.so.1 \
            libQt6Gui.so.6 libQt6Widgets.so.6; do
            [ -s "/usr/lib/x86_64-linux-gnu/$library" ] && echo "$library"
        done
        find /usr/share/qt6 /usr/lib/qt6 /usr/lib/x86_64-linux-gnu/qt6 -mindepth 1
        true' >"$scratch/seen.txt"
    [ ! -s "$scratch/seen.txt" ] || fail "seen in the namespace: $(cat "$scratch/seen.txt")"
    ;;
window)
    require_tool xprop x11-utils
    start_program "$2"
    icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON)
    [[ $icon == "_NET_WM_ICON = 32, 32, "* ]] || fail "the window has no 32 by 32 icon: ${icon:0:100}"
    class=$(xprop -id "$window" -notype WM_CLASS)
    [ "$class" = 'WM_CLASS = "fibonacci", "fibonacci"' ] || fail "the window's class: $class"
    ;;
typing)
    typed_count_is_logged "$2" 12 1 2
    ;;
compose)
    # Without the compose context the letters are refused and nothing is computed.
    printf '<Multi_key> <a> <b> : "7"\n' >"$scratch/compose"
    program_environment=(XCOMPOSEFILE="$scratch/compose")
    typed_count_is_logged "$2" 7 Multi_key a b
    ;;
failed-start)
    program=$2
    mkdir -p "$scratch/work"
    cd "$scratch/work"
    # The platform as the environment names it (unset: Qt's default) and the report.
    for platform in default bogus; do
        case $platform in
        default)
            platform_setting=(-u QT_QPA_PLATFORM)
            report="Application Error: EPlatformError: Cannot open a window: no X display is set"
            ;;
        *)
            platform_setting=(QT_QPA_PLATFORM="$platform")
            report="Application Error: EPlatformError: This application failed to start because no Qt platform plugin"
            ;;
        esac
        status=0
        env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE "${platform_setting[@]}" \
            "$without_qt" "$program" 2>"$scratch/stderr.txt" || status=$?
        [ "$status" -eq 1 ] || fail "platform $platform: exit code $status; stderr: $(cat "$scratch/stderr.txt")"
        grep -qF "$report" "$scratch/stderr.txt" ||
            fail "platform $platform: no \"$report\" in: $(cat "$scratch/stderr.txt")"
        [ ! -e feb.txt ] || fail "platform $platform: feb.txt was made"
    done
    ;;
*)
    fail "no such case: $1"
    ;;
esac
echo "passed: $1"
