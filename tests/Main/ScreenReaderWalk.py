#!/usr/bin/python3
"""Walks the real window as a screen reader does, through AT-SPI, and prints what it hears.

Run by ScreenReaderSession.sh, with the window open on a store file whose folder is selected.
It checks what the window tells a reader: the names of the views, the editor and the picture,
the hidden tool windows' trees empty, the selected row, and, while the keyboard opens and
closes folders and moves through nested rows, the focus with each row's level, the new name
of a folder that opens or closes, and the rows that come and go. It exits with 1 at the first
thing that is not so.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from AtSpiSteps import application, eventually, fail, heard, listen, named, pump  # noqa: E402

listen("object:state-changed", "object:property-change:accessible-name",
       "object:children-changed", "focus:")


def describe(row):
    return '"%s" (%s)' % (row.name, row.description)


app = eventually(application, "the program is not on the accessibility bus")
tree = eventually(lambda: named(app, "Дерево папок", "tree"), "no tree 'Дерево папок'")
for name, role in (("Дерево папок 1", "tree"), ("Дерево папок 2", "tree"),
                   ("Текст записи", "text"), ("Картинка записи", "image")):
    control = named(app, name, role)
    if control is None:
        fail("no %s named '%s'" % (role, name))
    if role == "tree" and control.childCount != 0:
        fail("the hidden tool window's tree '%s' shows %d rows" % (name, control.childCount))
print("views: 'Дерево папок' (%d rows); the hidden tool windows' 'Дерево папок 1' and "
      "'Дерево папок 2' with none; editor 'Текст записи'; picture 'Картинка записи'"
      % tree.childCount)

table = tree.queryTable()
selected = table.getSelectedRows()
if len(selected) != 1:
    fail("the tree has %d selected rows" % len(selected))
start = tree[selected[0]]
print("selected at start: " + describe(start))
if not start.name.startswith(sys.argv[1] + ","):
    fail("the selected row is not the store file's folder '%s'" % sys.argv[1])


def key(name, until, what, command=None):
    """Presses `name` (or runs `command`) and reports what a reader hears until `until` holds
    for an event."""
    heard.clear()
    subprocess.run(command or ["xdotool", "key", name], check=True)
    eventually(lambda: any(until(e) for e in heard), what)
    pump()
    lines = []
    added = removed = 0
    for event in heard:
        source = event.source
        if event.type.startswith("focus"):
            lines.append("focus " + describe(source))
        elif event.type.startswith("object:property-change:accessible-name"):
            lines.append("name " + describe(source) if source.getRoleName() == "table cell"
                         else 'label "%s"' % source.name)
        elif event.type == "object:children-changed:add":
            added += 1
        elif event.type == "object:children-changed:remove":
            removed += 1
    if added:
        lines.append("%d rows added" % added)
    if removed:
        lines.append("%d rows removed" % removed)
    print("%-6s -> %s" % (name, "; ".join(lines)))
    return heard[:]


def count_label(event):
    return (event.type.startswith("object:property-change:accessible-name")
            and event.source.getRoleName() == "label" and "объект" in event.source.name)


def focus(event):
    return event.type.startswith("focus")


def check(events, condition, what):
    if not any(condition(e) for e in events):
        fail(what)


def renamed(suffix):
    return lambda e: (e.type.startswith("object:property-change:accessible-name")
                      and e.source.getRoleName() == "table cell" and e.source.name.endswith(suffix))


def focused(level):
    return lambda e: focus(e) and e.source.description == "уровень %d" % level


events = key("focus", lambda e: focus(e) and e.source.getRoleName() == "table cell",
              "no focus on a row when the window takes the keyboard",
              ["xdotool", "windowfocus", sys.argv[2]])
if [e for e in events if focus(e)][-1].source.getRoleName() != "table cell":
    fail("the reader's focus does not end on the selected row")
events = key("Return", count_label, "no count after opening the folder")
check(events, renamed(", открыта"), "the opened folder's new name is not told")
check(events, lambda e: e.type == "object:children-changed:add", "no rows added")
events = key("Down", focus, "no focus on the first row inside")
check(events, focused(3), "the first row inside is not told as level 3")
events = key("Down", focus, "no focus on the next row")
events = key("Return", count_label, "no count after opening the sub-folder")
check(events, renamed(", открыта"), "the opened sub-folder's new name is not told")
events = key("Down", focus, "no focus inside the sub-folder")
check(events, focused(4), "a row inside the sub-folder is not told as level 4")
key("Down", focus, "no focus on the next row")
key("Up", focus, "no focus on the row above")
key("Up", focus, "no focus on the sub-folder")
events = key("Return", count_label, "no count after closing the sub-folder")
check(events, renamed(", закрыта"), "the closed sub-folder's new name is not told")
check(events, lambda e: e.type == "object:children-changed:remove", "no rows removed")
key("Up", focus, "no focus on the row above")
events = key("Up", focus, "no focus on the store file's folder")
check(events, focused(2), "the store file's folder is not told as level 2")
events = key("Return", count_label, "no count after closing the folder")
check(events, renamed(", закрыта"), "the closed folder's new name is not told")
# A reader selects a row through the tree's table, as a click does.
trash = [i for i in range(tree.childCount) if tree[i].name.startswith("Удаленные,")][0]
heard.clear()
if not table.addRowSelection(trash):
    fail("the table does not select the trash's row")
eventually(lambda: list(table.getSelectedRows()) == [trash], "the trash's row is not selected")
editor = named(app, "Текст записи", "text").queryText()
shown = eventually(lambda: editor.getText(0, -1) == "Удаленные" and editor.getText(0, -1),
                   "the editor does not show the trash")
print('table  -> selected row %d: %s; the editor reads "%s"' % (trash, describe(tree[trash]),
                                                                 shown))
print("heard as expected")
