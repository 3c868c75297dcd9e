"""What the walks of the real window through AT-SPI share: the events heard, waiting for a
condition while they are pumped, and finding the program's controls by name and role.

Imported by ScreenReaderWalk.py and SearchWalk.py, which run in the D-Bus session of their
session scripts with the accessibility bus started.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

heard = []


def on_event(event):
    heard.append(event)


def listen(*kinds):
    for kind in kinds:
        pyatspi.Registry.registerEventListener(on_event, kind)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def fail(what):
    print("FAIL: " + what, file=sys.stderr)
    sys.exit(1)


def eventually(condition, what):
    """Pumps the events until `condition` holds, for at most a minute: a loaded machine makes
    the session slower, never fail."""
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        pump()
        found = condition()
        if found:
            return found
        time.sleep(0.02)
    fail(what)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "vestamoor":
            return app
    return None


def find(root, predicate):
    if predicate(root):
        return root
    for i in range(root.childCount):
        child = root[i]
        if child is None or child.getRoleName() in ("table cell", "list item"):
            continue
        found = find(child, predicate)
        if found is not None:
            return found
    return None


def named(root, name, role):
    """The control of `name` and `role`; a picture is a label while it shows none."""
    roles = ("image", "label") if role == "image" else (role,)
    return find(root, lambda o: o.name == name and o.getRoleName() in roles)
