"""The count field's context menu as a screen reader reads it over AT-SPI: the program,
started by this script on the X display and session bus it is given, opens the menu at a
right click on the field; the menu reports itself shown, and its entries read in Russian.
Prints the fault on standard output and exits 1 when there is one.

Arguments: the program. Run in a scratch working directory: the program logs there."""

import os
import subprocess
import sys

# The screen reader's helpers, without leaving compiled files in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "startup"))
import pyatspi  # noqa: E402
import ScreenReaderTree as reader  # noqa: E402
from gi.repository import GLib  # noqa: E402

# Qt's own entries in the order it lists them, separators left out, without the shortcut
# Qt writes after a tab.
ENTRIES = ["Отменить действие", "Повторить действие", "Вырезать", "Копировать", "Вставить",
           "Удалить", "Выделить всё"]


def entries_of(menu):
    """The names of a menu's entries."""
    names = []
    for index in range(menu.childCount):
        item = menu.getChildAtIndex(index)
        if item is not None and item.getRole() == pyatspi.ROLE_MENU_ITEM:
            names.append(item.name.split("\t")[0])
    return names


def read_menu(field):
    """Right-clicks the field and gives the entries of the pop-up menu shown then; [] if
    none showed within 20 s. Qt lists a pop-up menu under no window of the program: a
    reader meets it only as it shows."""
    read = []

    def on_showing(event):
        if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_POPUP_MENU and not read:
            read.extend(entries_of(event.source) or ["(no entries)"])
            pyatspi.Registry.stop()

    def open_menu():
        # Once the window is up, where the field is on the screen is known.
        subprocess.run(["xdotool", "search", "--sync", "--name", "^Form1$"], check=True,
                       stdout=subprocess.DEVNULL)
        box = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", "--sync", str(box.x + box.width // 2),
                        str(box.y + box.height // 2), "click", "3"], check=True)
        return False

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    GLib.timeout_add(100, open_menu)
    GLib.timeout_add_seconds(20, give_up)
    pyatspi.Registry.start()
    return read


def main(program):
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    with open("stderr.txt", "w") as errors:
        process = subprocess.Popen([program], env=environment, stderr=errors)
    try:
        app = reader.wait_for(lambda: reader.application_of(process.pid))
        if app is None:
            print("FAIL: the program never appeared on the accessibility bus")
            return 1
        fields = reader.descendants(app, pyatspi.ROLE_TEXT)
        if len(fields) != 1:
            print("FAIL: not one text field: %d" % len(fields))
            return 1
        entries = read_menu(fields[0])
        if entries != ENTRIES:
            print("FAIL: the context menu reads %r" % entries)
            return 1
        print("the context menu reads in Russian")
        return 0
    finally:
        reader.stop(process)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
