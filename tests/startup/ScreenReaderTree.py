"""The real program as a screen reader reads it over AT-SPI, started by this script on the
X display and session bus it is given: the window is a frame named Form1, the count field
is named by the question above it, the list by what it holds, and only the control that has
the focus reads as focused. Keys are typed through xdotool, as a user types them. Prints
each fault on standard output; exits 1 when there is any.

Arguments: the program. Run in a scratch working directory: the program logs there."""

import os
import subprocess
import sys
import time

import pyatspi

QUESTION = "Сколько чисел Фебоначчи нужно вычислить?"
LIST_NAME = "Вычисленные числа Фебоначчи"

faults = []


def check(condition, fault):
    if not condition:
        faults.append(fault)
    return condition


def wait_for(condition, seconds=20):
    deadline = time.monotonic() + seconds
    while True:
        result = condition()
        if result or time.monotonic() >= deadline:
            return result
        time.sleep(0.1)


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        try:
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        except Exception:  # an application that went away meanwhile
            continue
    return None


def descendants(accessible, role):
    found = []
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        if child.getRole() == role:
            found.append(child)
        # A list's lines are looked at through the list alone.
        if child.getRole() != pyatspi.ROLE_LIST:
            found.extend(descendants(child, role))
    return found


def focused(accessible):
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def focused_lines(listed):
    return [index for index in range(listed.childCount) if focused(listed.getChildAtIndex(index))]


def type_keys(*keys):
    subprocess.run(["xdotool", "key", "--delay", "30", *keys], check=True)


def main(program):
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    for name in ("QT_SCALE_FACTOR", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"):
        environment.pop(name, None)
    with open("stderr.txt", "w") as errors:
        process = subprocess.Popen([program], env=environment, stderr=errors)
    try:
        app = wait_for(lambda: application_of(process.pid))
        if app is None:
            print("FAIL: the program never appeared on the accessibility bus")
            return 1
        windows = [app.getChildAtIndex(index) for index in range(app.childCount)]
        frames = [window for window in windows if window.getRole() == pyatspi.ROLE_FRAME]
        check(len(frames) == 1 and frames[0].name == "Form1",
              "the window is not one frame named Form1: %s"
              % [(window.getRoleName(), window.name) for window in windows])
        window = frames[0] if frames else windows[0]

        fields = descendants(window, pyatspi.ROLE_TEXT)
        labels = descendants(window, pyatspi.ROLE_LABEL)
        lists = descendants(window, pyatspi.ROLE_LIST)
        buttons = {button.name: button for button in descendants(window, pyatspi.ROLE_PUSH_BUTTON)}
        if not (check(len(fields) == 1, "not one text field: %d" % len(fields))
                and check(len(lists) == 1, "not one list: %d" % len(lists))
                and check(set(buttons) == {"Вычислить", "Очистить"},
                          "buttons %s" % sorted(buttons))):
            return report()
        field, listed = fields[0], lists[0]
        check(field.name == QUESTION, "the count field is named %r" % field.name)
        check([label.name for label in labels] == [QUESTION],
              "labels %r" % [label.name for label in labels])
        check(listed.name == LIST_NAME, "the list is named %r" % listed.name)

        # There is no window manager to give the window the keyboard: given as a user's
        # click would. The window is up by now; --sync alone would wait for ever.
        subprocess.run(["xdotool", "search", "--sync", "--name", "^Form1$", "windowfocus",
                        "--sync"], check=True, stdout=subprocess.DEVNULL, timeout=20)
        check(wait_for(lambda: focused(field)), "the count field does not start with the focus")
        # Four terms, the focus on the compute button; then to the list and a line down.
        type_keys("4", "Tab", "space")
        check(wait_for(lambda: listed.childCount == 4), "the list holds %d lines" % listed.childCount)
        check(wait_for(lambda: focused(buttons["Вычислить"])), "the compute button is not focused")
        check(focused_lines(listed) == [], "lines %s read as focused" % focused_lines(listed))
        type_keys("Tab", "Down")
        check(wait_for(lambda: focused_lines(listed) == [1]),
              "with the list focused, lines %s read as focused" % focused_lines(listed))
        # On to the clear button: it alone is focused.
        type_keys("Tab")
        check(wait_for(lambda: focused(buttons["Очистить"])), "the clear button is not focused")
        check(not focused(listed), "the list reads as focused")
        check(focused_lines(listed) == [],
              "with the clear button focused, lines %s read as focused" % focused_lines(listed))
        return report()
    finally:
        stop(process)


def stop(process):
    """Ends the program: asked to first, killed if it is not gone within 10 s."""
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def report():
    for fault in faults:
        print("FAIL: " + fault)
    if not faults:
        print("the window reads as it should over AT-SPI")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
