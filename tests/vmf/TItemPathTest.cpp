/*
 * Checks item paths in both directions: `Of` prints the path of an item, `Resolve` finds the item
 * from it, and `EscapedTitle` gives the form a title takes in between. The trees are built in
 * memory, and a path starts with the title of the top folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "VM/TVestamoorFile.h"
#include "tests/support/SampleTrees.h"
#include "vmf/EToolError.h"
#include "vmf/TItemPath.h"

namespace {

TEST(TItemPathTest, EveryTitleReadsBackFromThePathPrintedForIt) {
    struct TCase {
        std::string Title;
        std::string Printed;
    };
    // A backslash is doubled only where it would be misread: before "/" or "#", before a valid
    // \x41, or at the end, where it would escape the next separator. So "c:\pic" stays as it is.
    // "#12" is escaped because it would be a position; "#12 and more" cannot be one.
    const TCase cases[] = {
        {"plain", "plain"},
        {"img c:\\pic\\cat.jpg", "img c:\\pic\\cat.jpg"},
        {"a/b", "a\\/b"},
        {"ends in \\", "ends in \\\\"},
        {"back\\/slash", "back\\\\\\/slash"},
        {"two\\\\", "two\\\\\\\\"},
        {"\\x41 is no byte", "\\\\x41 is no byte"},
        {"\\xZZ is kept", "\\xZZ is kept"},
        {"#12", "\\#12"},
        {"#12 and more", "#12 and more"},
        {"\\#", "\\\\#"},
        {"tab\there\x7F", "tab\\x09here\\x7F"},
        {"\xD1\xEE\xE2\xE0", "Сова"},
        {"", ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TItemPath::EscapedTitle(c.Title), c.Printed) << c.Title;
        TVestamoorFile top(nullptr);
        top.SetText("top");
        // A second item makes sure that `Resolve` picks by title and does not just take the only
        // child.
        AddNote(&top, "other");
        TVMNote* note = AddNote(&top, c.Title);
        TItemPath paths({&top});
        EXPECT_EQ(paths.Of(*note), "top/" + c.Printed);
        EXPECT_EQ(paths.Resolve("top/" + c.Printed), note) << c.Printed;
    }
}

TEST(TItemPathTest, SharedTitlesAreNamedByPositionSubFoldersFirst) {
    TVestamoorFile top(nullptr);
    top.SetText("top");
    // The notes are added first, yet the folders take #1 and #2 and push them to #3 and #4. Only
    // the first line is the title, so "same\r\nother text" shares it.
    TVMNote* first = AddNote(&top, "same");
    TVMNote* second = AddNote(&top, "same\r\nother text");
    TVMFolder* folder = AddFolder(&top, "same");
    TVMFolder* unique = AddFolder(&top, "unique");
    TItemPath paths({&top});
    EXPECT_EQ(paths.Of(*folder), "top/#1");
    EXPECT_EQ(paths.Of(*unique), "top/unique");
    EXPECT_EQ(paths.Of(*first), "top/#3");
    EXPECT_EQ(paths.Of(*second), "top/#4");
    EXPECT_EQ(paths.Resolve("top/#4"), second);
    EXPECT_EQ(paths.Resolve("top/#2"), unique);
    try {
        paths.Resolve("top/same");
        FAIL() << "a shared title names no one item";
    } catch (const EToolError& e) {
        // An ambiguous path gives status 2, while a path that names nothing gives 1, as the next
        // test shows.
        EXPECT_EQ(e.ExitStatus(), 2);
        EXPECT_EQ(e.Message(),
                  "top/same: 3 items in top are titled \"same\"; name one by its position: #1, "
                  "#3, #4");
    }
}

TEST(TItemPathTest, PathsThatNameNothingFail) {
    TVestamoorFile top(nullptr);
    top.SetText("top");
    AddNote(&top, "note");
    TItemPath paths({&top});
    // Positions start at 1, so with one note both #0 and #2 miss. "top/" asks for an item with an
    // empty title, which this tree lacks.
    for (const char* path : {"top/#0", "top/#2", "top/nothing", "other", "top/note/more", "top/"}) {
        try {
            paths.Resolve(path);
            ADD_FAILURE() << path;
        } catch (const EToolError& e) {
            EXPECT_EQ(e.ExitStatus(), 1) << path;
            EXPECT_TRUE(e.Message().starts_with(std::string(path) + ": ")) << e.Message();
        }
    }
}

}  // namespace
