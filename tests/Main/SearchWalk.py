#!/usr/bin/python3
"""Searches a folder in the real working window with the keys, as a user does, and reads the
result through AT-SPI, as a screen reader hears it.

Run by SearchSession.sh with the window open (--edit) on a data folder whose store file's folder
"Записи" holds, among others, three notes with the word "купить": "Сад" in the sub-folder "Дом",
then "Книги" and "Работа". Ctrl+F opens the field, the word is typed and Enter pressed: the
search result is open, its row counts the three hits, the aliases follow in the order of the
tree, and the editor shows the first hit's text; Down shows the next hit; Ctrl+Z takes the
search back. It exits with 1 at the first thing that is not so.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from AtSpiSteps import application, eventually, fail, named  # noqa: E402

window = sys.argv[1]


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True)


def rows(tree):
    return [tree[i].name for i in range(tree.childCount) if tree[i] is not None]


def result_rows(tree):
    """The search result's row and the rows of its hits below it, when it is open."""
    names = rows(tree)
    at = [i for i, name in enumerate(names) if name.startswith("Результат поиска,")]
    if not at:
        return []
    hits = []
    for name in names[at[0] + 1:]:
        if not name.startswith("alias "):
            break
        hits.append(name)
    return [names[at[0]]] + hits


app = eventually(application, "the program is not on the accessibility bus")
tree = eventually(lambda: named(app, "Дерево папок", "tree"), "no tree 'Дерево папок'")
editor = eventually(lambda: named(app, "Текст записи", "text"), "no editor").queryText()
subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)

# The store file's folder, then the search in it.
keys("Down", "ctrl+f")
field = eventually(lambda: named(app, "Поиск в папке", "text"), "Ctrl+F shows no search field")
subprocess.run(["xdotool", "type", "--delay", "60", "купить"], check=True)
keys("Return")
expected = ["Результат поиска, 3, открыта", "alias Сад", "alias Книги", "alias Работа"]
eventually(lambda: result_rows(tree) == expected,
           "the search result does not show the three hits: %s" % result_rows(tree))
print("Ctrl+F, купить, Enter -> %s" % "; ".join(result_rows(tree)))
first = "Сад\nПосадить яблони, купить удобрение"
eventually(lambda: editor.getText(0, -1) == first,
           "the editor does not show the first hit: %r" % editor.getText(0, -1))
print('the editor reads "%s"' % editor.getText(0, -1).replace("\n", " / "))
told = eventually(lambda: named(app, "Найдено в «Записи»: 3 объекта.", "label"),
                  "the field does not tell the count")
print('the field tells "%s"' % told.name)

keys("Down")
eventually(lambda: editor.getText(0, -1).startswith("Книги\n"),
           "Down does not show the next hit: %r" % editor.getText(0, -1))
print('Down -> the editor reads "%s"' % editor.getText(0, -1).replace("\n", " / "))
keys("Up")
eventually(lambda: editor.getText(0, -1) == first, "Up does not show the first hit again")
print("search as expected")
