#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/TTempDir.h"
#include "tests/vmf/VmfFixtures.h"
#include "tests/vmf/VmfRun.h"
#include "vmf/TConsole.h"

// What the tool prints stays short whatever the store holds: long titles and paths are cut
// with a mark, and what is cut still names its item.

namespace {

class LongTextTest : public TWorkFolderFixture {
protected:
    LongTextTest() {
        // A note whose title is 1,000 bytes, and one whose whole text, without a CR, is its
        // title.
        WriteNotes("Long.VMF", {std::string(1000, 'x') + "\r\nthe rest", std::string(5000, 'y')});
    }
};

TEST_F(LongTextTest, TreeFindAndJsonCutLongTitlesAndNameTheItemsByPosition) {
    const std::string cut = std::string(256, 'x') + "…";
    EXPECT_EQ(RunVmf({"tree", File("Long.VMF")}).Out,
              "Top (2)\n├── " + cut + " [#1]\n└── " + std::string(256, 'y') + "… [#2]\n");
    EXPECT_EQ(RunVmf({"find", File("Long.VMF"), "rest"}).Out, "Top/#1\n    the rest\n");
    const TVmfRun cat = RunVmf({"cat", File("Long.VMF"), "Top/#2"});
    EXPECT_EQ(cat.Out, "2001-02-03 04:05:06\n\n" + std::string(5000, 'y') + "\n");
    const std::string json = RunVmf({"tree", "--json", File("Long.VMF")}).Out;
    EXPECT_NE(json.find("\"path\": \"Top/#1\", \"kind\": \"note\", \"title\": \"" + cut + "\""),
              std::string::npos)
        << json;
    const std::string page = RunVmf({"export", File("Long.VMF"), "--to", "html", "-"}).Out;
    EXPECT_NE(page.find("<span class=\"title\">" + cut + "</span>"), std::string::npos);
    EXPECT_NE(page.find("<div class=\"text\">" + std::string(1000, 'x') + "\nthe rest</div>"),
              std::string::npos);
}

// A long title stands in the body of its Markdown file, its front matter cut; the import gives
// the same bytes back.
TEST_F(LongTextTest, MarkdownKeepsALongTitleInTheBody) {
    ASSERT_EQ(RunVmf({"export", File("Long.VMF"), "--to", "markdown", File("md")}).Status, 0);
    const TVmfRun back = RunVmf({"import", "--from", "markdown", File("md"), File("back.VMF")});
    EXPECT_EQ(back.Err, "");
    EXPECT_EQ(TTempDir::Read(File("back.VMF")), TTempDir::Read(File("Long.VMF")));
}

TEST(TConsoleTest, LongPathsAndMessagesAreCutWithAMark) {
    EXPECT_EQ(TConsole::Cut("short", 10, true), "short");
    EXPECT_EQ(TConsole::Cut("abcdefghijklmnop", 8, true), "abcd…mnop");
    EXPECT_EQ(TConsole::Cut("abcdefghijklmnop", 8, false), "abcdefgh…");
    // Never between the bytes of one character.
    EXPECT_EQ(TConsole::Cut("ёёёёёёёёёё", 5, false), "ёё…");
}

// A losing import names the lock that beat it. It failed before: "Cannot create file", the path
// twice and no reason.
TEST_F(LongTextTest, ALosingImportNamesTheLock) {
    ASSERT_EQ(RunVmf({"export", File("Work.VMF"), "--to", "json", File("Work.json")}).Status, 0);
    const int holder = ::open(File("Work.VMF").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    const TVmfRun run =
        RunVmf({"import", "--force", "--from", "json", File("Work.json"), File("Work.VMF")});
    ::close(holder);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, "vmf: " + File("Work.VMF") +
                           ": cannot write the file: the file is locked by another program that "
                           "has it open\n");
}

}  // namespace
