/*
 * Exports stores and imports them again, then compares the files byte by byte, so any loss in
 * either direction fails. The fixture first fills a temporary directory with an ordinary store, a
 * store of edge cases and a copy of the ordinary one under another name. The tests then go through
 * JSON, through Markdown and through a whole data folder in both formats. The last test instead
 * feeds the paths printed by one command to another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "VM/TVestamoorFile.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TStoreBytes.h"
#include "tests/support/TTempDir.h"
#include "tests/vmf/VmfFixtures.h"
#include "tests/vmf/VmfRun.h"

// Store files through the exports and back: JSON gives back the same bytes, Markdown the same
// tree, texts and dates.

namespace {

class RoundTripTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts from freshly written
    // stores. Trash.DAT is read from Work.VMF and therefore has to be written after it.
    RoundTripTest() {
        WriteWorkStore(dir_.File("Work.VMF"));
        WriteOddities(dir_.File("Odd.VMF"));
        dir_.Write("Trash.DAT", TTempDir::Read(dir_.File("Work.VMF")));
    }

    /// Texts and stamps at the edges of what a file holds: every byte value, line breaks of
    /// every kind, titles that file names and paths must escape, the first and last second of
    /// the years a stamp holds, and a folder of folders only.
    static void WriteOddities(const std::string& path) {
        TVestamoorFile file(nullptr);
        file.SetText("");
        file.SetStamp(At(1, 1, 1));
        std::string everyByte;
        // The counter is an int because an unsigned char could never reach 256 and the loop would
        // not end. The string grows byte by byte since a literal passed as a C string would stop
        // at its first zero byte.
        for (int byte = 0; byte < 256; ++byte) {
            everyByte += static_cast<char>(byte);
        }
        AddNote(&file, everyByte, At(9999, 12, 31, 23, 59, 59));
        AddNote(&file, "lone\nfeed\r\rtwo returns\r\n\r\n", At(2000, 2, 29));
        AddNote(&file, "", At(1970, 1, 1));
        // The slash, backslash, "#1", "*" and "?" could be mistaken for parts of a path or file
        // name. The next note's whole text is "#1", which tests the same mark standing alone.
        AddNote(&file, "a/b\\c #1 *?", At(2001, 1, 1));
        AddNote(&file, "#1", At(2001, 1, 2));
        AddNote(&file, "img ../missing.bmp\r\nwith more lines", At(2001, 1, 3));
        TVMFolder* outer = AddFolder(&file, "\r\nfolder without title", At(2002, 1, 1));
        // The inner call's folder is the parent for the outer call, so one "same" lies inside
        // another. The line after adds a third beside the first, giving two siblings with equal
        // titles that paths have to tell apart.
        AddFolder(AddFolder(outer, "same", At(2002, 1, 2)), "same", At(2002, 1, 3));
        AddFolder(outer, "same", At(2002, 1, 4));
        file.SaveToFile(path);
    }

    std::string File(const std::string& name) const { return dir_.File(name); }

    TTempDir dir_;
};

TEST_F(RoundTripTest, JsonGivesBackTheSameBytes) {
    const std::vector<std::string> stores = {File("Work.VMF"), File("Odd.VMF"), File("Trash.DAT"),
                                             FixtureCopy("worked-example.VMF"),
                                             FixtureCopy("nested-1000-deep.VMF")};
    for (const std::string& store : stores) {
        // Clears the previous store's output so that a stale file cannot pass for this round's
        // result. On the first round there is nothing to delete, which remove() accepts without an
        // error.
        std::filesystem::remove(File("doc.json"));
        std::filesystem::remove(File("back.VMF"));
        ASSERT_EQ(RunVmf({"export", store, "--to", "json", File("doc.json")}).Status, 0) << store;
        const TVmfRun run =
            RunVmf({"import", "--from", "json", File("doc.json"), File("back.VMF")});
        // The JSON import must also be silent: a warning on standard error fails the test even
        // when the bytes match.
        EXPECT_EQ(run.Status, 0) << store << run.Err;
        EXPECT_EQ(run.Err, "") << store;
        EXPECT_EQ(TTempDir::Read(File("back.VMF")), TTempDir::Read(store)) << store;
    }
}

TEST_F(RoundTripTest, MarkdownGivesBackTheSameBytes) {
    const std::vector<std::string> stores = {File("Work.VMF"), File("Odd.VMF"), File("Trash.DAT"),
                                             FixtureCopy("worked-example.VMF")};
    for (const std::string& store : stores) {
        // The Markdown export is a directory tree, hence remove_all. Files left from the previous
        // store could otherwise end up among those of the next.
        std::filesystem::remove_all(File("md"));
        std::filesystem::remove(File("back.VMF"));
        const TVmfRun exported = RunVmf({"export", store, "--to", "markdown", File("md")});
        ASSERT_EQ(exported.Status, 0) << store << exported.Err;
        const TVmfRun run = RunVmf({"import", "--from", "markdown", File("md"), File("back.VMF")});
        EXPECT_EQ(run.Status, 0) << store << run.Err;
        EXPECT_EQ(TTempDir::Read(File("back.VMF")), TTempDir::Read(store)) << store;
    }
}

TEST_F(RoundTripTest, ADataFolderComesBackFileByFile) {
    std::filesystem::create_directories(File("data"));
    std::filesystem::copy(File("Work.VMF"), File("data/Work.VMF"));
    std::filesystem::copy(File("Odd.VMF"), File("data/Odd.VMF"));
    WriteHomeStore(File("data/Home.vmf"));
    for (const char* format : {"json", "markdown"}) {
        const std::string out = File(std::string("out-") + format);
        // The import gets a directory that already exists, while the export's target is not
        // created beforehand.
        std::filesystem::create_directory(out);
        const std::string exported = File(std::string("export-") + format);
        ASSERT_EQ(RunVmf({"export", File("data"), "--to", format, exported}).Status, 0);
        const TVmfRun run = RunVmf({"import", "--from", format, exported, out});
        EXPECT_EQ(run.Status, 0) << format << run.Err;
        // The names are compared with their exact case, so "Home.vmf" has to keep its lower-case
        // extension next to the upper-case ones.
        for (const char* name : {"Home.vmf", "Odd.VMF", "Work.VMF"}) {
            EXPECT_EQ(TTempDir::Read(out + "/" + name), TTempDir::Read(File("data") + "/" + name))
                << format << " " << name;
        }
    }
}

TEST_F(RoundTripTest, PathsThatToolsPrintNameTheirItems) {
    // Every item of the odd store, found by the path that the JSON tree gives for it, gives
    // its text.
    const TVmfRun found = RunVmf({"tree", "--json", File("Odd.VMF")});
    ASSERT_EQ(found.Status, 0);
    std::size_t items = 0;
    // The key cannot match inside a note's text, because JSON writes a quote within a string as \"
    // and the pattern needs bare quotes.
    const std::string key = "{\"path\": \"";
    for (std::size_t at = found.Out.find(key); at != std::string::npos;
         at = found.Out.find(key, at)) {
        at += key.size();
        std::string path;
        for (; found.Out[at] != '"'; ++at) {
            if (found.Out[at] == '\\') {
                ++at;
            }
            path += found.Out[at];
        }
        const TVmfRun cat = RunVmf({"cat", File("Odd.VMF"), path});
        EXPECT_EQ(cat.Status, 0) << path << ": " << cat.Err;
        ++items;
    }
    // Guards against a loop that matched too little: the root, six notes and four folders make 11.
    // Adding an item to WriteOddities changes this number.
    EXPECT_EQ(items, 11u);
}

}  // namespace
