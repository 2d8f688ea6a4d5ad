"""Reads a running program's window as a screen reader does, over the desktop accessibility bus:
names and roles of every control, the lines a click lists or prints, a result label, and Exit
pressed there.
Usage: atspi-check.py PROGRAM-NAME PID"""
import sys
import time

import pyatspi


def fail(message):
    sys.exit(f"FAIL: {message}")


def wait_for(what, probe, timeout=15):
    end = time.time() + timeout
    while time.time() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    fail(f"timed out waiting for {what}")


def application(name, pid):
    # By process id too: only the instance this check started counts.
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name and app.get_process_id() == pid and app.childCount > 0:
            return app
    return None


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def sensitive(node):
    return node.getState().contains(pyatspi.STATE_SENSITIVE)


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f"button {button.name!r} offers no Press action, only {names}")
    action.doAction(names.index("Press"))


program, pid = sys.argv[1], int(sys.argv[2])
app = wait_for(f"{program} (process {pid}) on the accessibility bus", lambda: application(program, pid))
frames = [c for c in children(app) if c.getRole() == pyatspi.ROLE_FRAME]
if len(frames) != 1 or not frames[0].name:
    fail(f"expected one named frame, got {[(f.getRoleName(), f.name) for f in children(app)]}")
frame = frames[0]
controls = children(frame)
by_role = {}
for control in controls:
    by_role.setdefault(control.getRole(), []).append(control)
    # A label may be empty until a command sets it; the notification until a command has run.
    if control.getRole() not in (pyatspi.ROLE_LABEL, pyatspi.ROLE_NOTIFICATION) and not control.name:
        fail(f"a {control.getRoleName()} has no name")
print(f"{program}: frame {frame.name!r}: " + ", ".join(f"{c.getRoleName()} {c.name!r}" for c in controls))

buttons = by_role.get(pyatspi.ROLE_PUSH_BUTTON, [])
lists = by_role.get(pyatspi.ROLE_LIST, [])
labels = by_role.get(pyatspi.ROLE_LABEL, [])
tables = by_role.get(pyatspi.ROLE_TABLE, [])
notifications = by_role.get(pyatspi.ROLE_NOTIFICATION, [])
if len(tables) != 1 or len(notifications) != 1:
    fail(f"expected the printed table and one notification, got {len(tables)} and {len(notifications)}")
texts = by_role.get(pyatspi.ROLE_TEXT, [])
exit_button = next((b for b in buttons if b.name == "Exit"), None) or fail("no Exit button")

# The one button that fills the window at start.
fill = [b for b in buttons if b is not exit_button and sensitive(b)]
if len(fill) != 1:
    fail(f"expected one button to start with, got {[b.name for b in fill]}")
before = [sensitive(c) for c in controls]
press(fill[0])
wait_for("the click's outcome",
         lambda: any(l.childCount > 0 for l in lists) or [sensitive(c) for c in controls] != before)
for listed in lists:
    items = children(listed)
    if any(item.getRole() != pyatspi.ROLE_LIST_ITEM for item in items):
        fail(f"list {listed.name!r} holds something other than list items")
    if items:
        if not any(item.name for item in items):
            fail(f"the lines of {listed.name!r} have no text")
        print(f"  {listed.name!r}: {len(items)} lines, first {items[0].name!r}, last {items[-1].name!r}")

# A search value typed through the text interface, then every other enabled button pressed: a
# label that a command sets must be read with its new text.
captions = [l.name for l in labels]
for text in texts:
    if sensitive(text):
        text.queryEditableText().setTextContents("0")
for button in buttons:
    if button is not exit_button and button is not fill[0] and sensitive(button):
        press(button)
# What the filling click did is said by the notification.
wait_for("the notification of the click's outcome", lambda: notifications[0].name)
print(f"  notification: {notifications[0].name!r}")
table = tables[0].queryTable()
if table.nRows:
    row = [table.getAccessibleAt(0, c).name for c in range(table.nColumns)]
    if not all(row):
        fail(f"the printed table's first row has empty cells: {row}")
    print(f"  printed table: {table.nRows} rows of {table.nColumns} cells, first {row}")
if texts and labels:
    wait_for("a result label", lambda: [l.name for l in labels] != captions)
    print("  labels read: " + ", ".join(repr(l.name) for l in labels))

press(exit_button)
print("  Exit pressed")
