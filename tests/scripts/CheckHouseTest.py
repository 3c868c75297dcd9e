#!/usr/bin/env python3
"""scripts/check-house and the build's layering check, run on a small house that each case writes
into a temporary folder: a table, a few rooms, Qt's module folders with a header or two each."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(REPO, "scripts", "check-house")

TABLE = """\
Qt6::Core:
Qt6::Gui: Qt6::Core
Qt6::Widgets: Qt6::Gui
Qt6::Test: Qt6::Core
base: Qt6::Core
store: base
view: base Qt6::Widgets
paint: base Qt6::Gui
app: view store
tool: store
tests/support: store
tests: tests/support Qt6::Test
"""

# A house that keeps every rule: the store, the view and the painter on the base, the window's
# app on the store and the view, the tool on the store alone, tests that follow their rooms.
FILES = {
    "base/TBase.h": '#pragma once\n\n#include <QString>\n',
    "base/TBase.cpp": '#include "base/TBase.h"\n\n#include <QtCore/QList>\n',
    "store/TStore.h": '#pragma once\n\n#include "base/TBase.h"\n',
    "store/TStore.cpp": '#include "TStore.h"\n\n#include <string>\n',
    "view/TView.h": '#pragma once\n\n#include <QWidget>\n\n#include "base/TBase.h"\n',
    "paint/TPaint.cpp": '#include <qaction.h>\n\n#include "base/TBase.h"\n',
    "app/TApp.cpp": '#include "store/TStore.h"\n#include "view/TView.h"\n',
    "tool/TTool.cpp": '#include <store/TStore.h>\n',
    "tests/support/TTempDir.h": '#pragma once\n\n#include "store/TStore.h"\n',
    "tests/store/TStoreFixture.h": '#pragma once\n\n#include "tests/support/TTempDir.h"\n',
    "tests/store/TStoreTest.cpp":
        '#include <gtest/gtest.h>\n#include <QTest>\n\n#include "base/TBase.h"\n'
        '#include "tests/store/TStoreFixture.h"\n',
    "tests/app/TAppTest.cpp": '#include "app/TApp.h"\n#include "tests/store/TStoreFixture.h"\n',
}

QT_HEADERS = {
    "QtCore": ["QString", "qstring.h", "QList"],
    "QtGui": ["QImage", "qimage.h", "qaction.h"],
    "QtWidgets": ["QWidget", "qaction.h"],
    "QtTest": ["QTest"],
}


class THouse:
    """A house in a temporary folder, made a git work tree so that the check finds its files."""

    def __init__(self, folder, files=None, table=TABLE):
        self.root = os.path.join(folder, "house")
        self.qt = os.path.join(folder, "qt")
        for module, headers in QT_HEADERS.items():
            os.makedirs(os.path.join(self.qt, module))
            for header in headers:
                open(os.path.join(self.qt, module, header), "w").close()
        os.makedirs(self.root)
        shutil.copy(os.path.join(REPO, ".clang-format"), self.root)
        self.write("layering.txt", table)
        for name, text in {**FILES, **(files or {})}.items():
            if text is None:
                os.remove(os.path.join(self.root, name))
            else:
                self.write(name, text)
        subprocess.run(["git", "init", "-q", self.root], check=True)

    def write(self, name, text):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def check(self, *options):
        return subprocess.run([sys.executable, CHECK, "--root", self.root, "--qt-headers", self.qt,
                               *options], capture_output=True, text=True)


class CheckHouseTest(unittest.TestCase):
    def run_check(self, files=None, table=TABLE, options=()):
        with tempfile.TemporaryDirectory() as folder:
            return THouse(folder, files, table).check(*options)

    def test_a_house_that_keeps_the_rules_passes(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("12 files keep the layering", result.stdout)

    def test_each_breach_of_the_layering_names_its_file_line_and_rule(self):
        cases = [
            # (what the case shows, the files it changes, the message expected)
            ("a room includes a room above it",
             {"store/TStore.cpp": '#include "TStore.h"\n#include "view/TView.h"\n'},
             'store/TStore.cpp:2: includes "view/TView.h" of view, which store may not use '
             "(layering.txt: store may use base)"),
            ("the tool includes the window's library beside it",
             {"tool/TTool.cpp": '#include "app/TApp.h"\n'},
             'tool/TTool.cpp:1: includes "app/TApp.h" of app, which tool may not use'),
            ("a room on Qt's core includes a Gui header by its class name",
             {"base/TBase.cpp": '#include "base/TBase.h"\n\n#include <QImage>\n'},
             "base/TBase.cpp:3: includes <QImage> of Qt6::Gui, which base may not use"),
            ("... by its module's folder",
             {"store/TStore.cpp": '#include <QtGui/QImage>\n'},
             "store/TStore.cpp:1: includes <QtGui/QImage> of Qt6::Gui, which store may not use"),
            ("... by its private header",
             {"store/TStore.cpp": '#include <QtGui/private/qimage_p.h>\n'},
             "store/TStore.cpp:1: includes <QtGui/private/qimage_p.h> of Qt6::Gui, which store "
             "may not use"),
            ("... by its lower-case file name",
             {"base/TBase.h": '#pragma once\n\n#include <qimage.h>\n'},
             "base/TBase.h:3: includes <qimage.h> of Qt6::Gui, which base may not use"),
            ("a project header in angle brackets",
             {"store/TStore.cpp": '#include <view/TView.h>\n'},
             "store/TStore.cpp:1: includes <view/TView.h> of view, which store may not use"),
            ("a header reached through the parent folder",
             {"store/TStore.cpp": '#include "../view/TView.h"\n'},
             'store/TStore.cpp:1: includes "../view/TView.h" of view, which store may not use'),
            ("the tests of a room include what the room may not use",
             {"tests/store/TStoreTest.cpp": '#include "view/TView.h"\n'},
             'tests/store/TStoreTest.cpp:1: includes "view/TView.h" of view, which tests/store '
             "may not use"),
            ("the tests of a room include the tests of a room above it",
             {"tests/store/TStoreTest.cpp": '#include "tests/app/TAppFixture.h"\n'},
             'tests/store/TStoreTest.cpp:1: includes "tests/app/TAppFixture.h" of tests/app, '
             "which tests/store may not use"),
            ("the test support includes a room its line does not name",
             {"tests/support/TTempDir.h": '#pragma once\n\n#include "view/TView.h"\n'},
             'tests/support/TTempDir.h:3: includes "view/TView.h" of view, which tests/support '
             "may not use"),
            ("a file of a folder that has no line",
             {"extra/TExtra.cpp": '#include "base/TBase.h"\n'},
             "extra/TExtra.cpp:1: no room of layering.txt holds this file"),
            ("tests of a folder that has no line",
             {"tests/extra/TExtraTest.cpp": '#include "base/TBase.h"\n'},
             "tests/extra/TExtraTest.cpp:1: no room of layering.txt holds this file"),
        ]
        for what, files, message in cases:
            with self.subTest(what):
                result = self.run_check(files)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(message, result.stderr)
                self.assertIn("1 breach of the house rules", result.stderr)

    def test_a_file_that_differs_from_clang_format_fails_with_its_first_line(self):
        result = self.run_check({
            "store/TStore.cpp": '#include "TStore.h"\n\nint  Answer( ) {return 42;}\n',
        })
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertRegex(result.stderr,
                         r"store/TStore.cpp:3: differs from .clang-format in \d+ places? "
                         r"\(format it: clang-format(-14)? -i store/TStore.cpp\)")

    def test_a_table_out_of_order_or_malformed_is_refused(self):
        cases = [
            ("a room uses a room below its line",
             TABLE.replace("store: base", "store: base app"),
             "layering.txt:6: store uses app, which has no line above it"),
            ("a room with two lines", TABLE + "store: base\n",
             "layering.txt:13: store has a line already, line 6"),
            ("a line without its colon", TABLE + "extra base\n",
             "layering.txt:13: not a line of the form 'room: names...'"),
        ]
        for what, table, message in cases:
            with self.subTest(what):
                result = self.run_check(table=table)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)

    def test_the_graph_counts_rooms_floors_arrows_up_and_circles(self):
        result = self.run_check(options=["--graph"])
        self.assertEqual(result.returncode, 0, result.stderr)
        # base; store, view and paint; app and tool; tests, which test the app.
        self.assertIn("The house: 7 rooms on 4 floors, no arrow up, no circle", result.stdout)
        self.assertIn("floor 1: paint, store, view", result.stdout)
        self.assertRegex(result.stdout, r"store +1 file on +1 floor, no circle")

        # The base includes the view, which includes the base: an arrow up, and a circle.
        result = self.run_check(
            {"base/TBase.cpp": '#include "base/TBase.h"\n#include "view/TView.h"\n'},
            options=["--graph"])
        self.assertIn("The house: 7 rooms on 4 floors, 1 arrow up, circles: base <-> view",
                      result.stdout)
        self.assertIn("arrow up: base -> view (base/TBase.cpp:2)", result.stdout)

    def test_the_graph_of_a_commit_is_drawn_from_the_commit_not_from_the_work_tree(self):
        with tempfile.TemporaryDirectory() as folder:
            house = THouse(folder)
            git = ["git", "-C", house.root, "-c", "user.name=House", "-c", "user.email=house@test"]
            subprocess.run([*git, "add", "-A"], check=True)
            subprocess.run([*git, "commit", "-q", "-m", "The house"], check=True)
            house.write("base/TBase.cpp", '#include "base/TBase.h"\n#include "view/TView.h"\n')

            committed = house.check("--graph", "--rev", "HEAD")
            self.assertEqual(committed.returncode, 0, committed.stderr)
            self.assertIn("7 rooms on 4 floors, no arrow up, no circle", committed.stdout)
            self.assertIn("1 arrow up", house.check("--graph").stdout)

    def test_the_build_refuses_a_link_that_the_table_does_not_allow(self):
        cases = [
            ("links that keep the table", "", None),
            ("a library links a room above it", "target_link_libraries(store PRIVATE view)",
             "layering: store (store/) links view, which layering.txt does not let store use"),
            ("a library links a Qt module its room may not use",
             "target_link_libraries(store PRIVATE Qt6::Gui)",
             "layering: store (store/) links Qt6::Gui"),
            ("a library without a line", "add_library(extra STATIC x.c)\n"
             "vestamoor_layering_room(extra extra)",
             "layering: the library extra of the folder extra has no line in layering.txt"),
        ]
        for what, extra, message in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                source = os.path.join(folder, "source")
                os.makedirs(source)
                with open(os.path.join(source, "layering.txt"), "w") as f:
                    f.write(TABLE)
                open(os.path.join(source, "x.c"), "w").close()
                # Qt's modules stand in as empty targets: the check reads link lines only.
                with open(os.path.join(source, "CMakeLists.txt"), "w") as f:
                    f.write(f"""cmake_minimum_required(VERSION 3.25)
project(House LANGUAGES C)
include({REPO}/cmake/Layering.cmake)
foreach(module Core Gui Widgets)
  add_library(Qt6::${{module}} INTERFACE IMPORTED)
endforeach()
foreach(room base store view)
  add_library(${{room}} STATIC x.c)
  vestamoor_layering_room(${{room}} ${{room}})
endforeach()
target_link_libraries(store PUBLIC base)
target_link_libraries(view PUBLIC base Qt6::Widgets)
{extra}
vestamoor_check_layering()
""")
                result = subprocess.run(
                    ["cmake", "-S", source, "-B", os.path.join(folder, "build")],
                    capture_output=True, text=True)
                output = " ".join((result.stdout + result.stderr).split())
                if message is None:
                    self.assertEqual(result.returncode, 0, output)
                else:
                    self.assertNotEqual(result.returncode, 0, output)
                    self.assertIn(message, output)


if __name__ == "__main__":
    unittest.main(verbosity=2)
