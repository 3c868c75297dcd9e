/*
 * Checks the file queries against real entries on disk: FileExists accepts only regular files,
 * EntryExists accepts other kinds too, and FindFiles lists the names that match a pattern. Each
 * test fills its own temporary folder, so none depends on what another left.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "tests/support/TTempDir.h"

TEST(FileSystemTest, OnlyRegularFilesExistAndLinksCountByTheirTarget) {
    TTempDir dir;
    const std::string file = dir.Write("a.VMF", "x");
    std::filesystem::create_directory(dir.File("folder.VMF"));
    std::filesystem::create_symlink(file, dir.File("link-to-file.VMF"));
    std::filesystem::create_symlink(dir.File("folder.VMF"), dir.File("link-to-folder.VMF"));
    // A symbolic link can be made without its target, which gives a link that names nothing.
    std::filesystem::create_symlink(dir.File("gone"), dir.File("broken.VMF"));

    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(dir.File("link-to-file.VMF")));
    EXPECT_FALSE(FileExists(dir.File("folder.VMF")));
    EXPECT_FALSE(FileExists(dir.File("link-to-folder.VMF")));
    EXPECT_FALSE(FileExists(dir.File("broken.VMF")));
    EXPECT_FALSE(FileExists(dir.File("missing.VMF")));
}

// Anything that stands at a path exists, whatever it is; a link counts by what it names, and a
// loop of links, which names nothing that can be opened, counts as something that is there.
TEST(FileSystemTest, AnEntryExistsWhateverItIs) {
    TTempDir dir;
    dir.Write("a.VMF", "x");
    std::filesystem::create_directory(dir.File("folder"));
    // Opening a FIFO for reading normally waits for a writer, so an existence check that opened
    // the entry could hang here.
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    // The targets are relative and resolve from the link's own folder. The first link dangles
    // until the second closes the loop.
    std::filesystem::create_symlink("loop-b", dir.File("loop-a"));
    std::filesystem::create_symlink("loop-a", dir.File("loop-b"));
    std::filesystem::create_symlink("fifo", dir.File("link-to-fifo"));
    std::filesystem::create_symlink("gone", dir.File("broken"));

    // The last name uses a regular file as if it were a folder; that lookup fails and must count
    // as absent, not as an error.
    const std::pair<const char*, bool> cases[] = {
        {"a.VMF", true},        {"folder", true},  {"fifo", true},     {"loop-a", true},
        {"link-to-fifo", true}, {"broken", false}, {"missing", false}, {"a.VMF/inside", false},
    };
    for (const auto& [name, exists] : cases) {
        EXPECT_EQ(EntryExists(dir.File(name)), exists) << name;
    }
    EXPECT_TRUE(EntryExists("/dev/null"));
}

TEST(FileSystemTest, FindFilesListsMatchingVisibleFilesSortedByName) {
    TTempDir dir;
    // The names vary the case of the extension, hide a file behind a leading dot, and put text
    // after or before the extension.
    for (const char* name :
         {"b.VMF", "A.vmf", "c.Vmf", ".hidden.VMF", "d.VMF.bak", "e.txt", "f.VMFX", "g.tar.VMF"}) {
        dir.Write(name, "x");
    }
    std::filesystem::create_directory(dir.File("folder.VMF"));
    std::filesystem::create_symlink(dir.File("b.VMF"), dir.File("link.VMF"));
    std::filesystem::create_symlink(dir.File("folder.VMF"), dir.File("dirlink.VMF"));

    // Matching ignores case and covers the whole name, so d.VMF.bak and f.VMFX drop out. The
    // results are bare names without the folder, and a link is listed only when it leads to a
    // file.
    EXPECT_EQ(FindFiles(dir.File("*.VMF")),
              (std::vector<std::string>{"A.vmf", "b.VMF", "c.Vmf", "g.tar.VMF", "link.VMF"}));
    // The question mark stands for exactly one character, which excludes g.tar.VMF and link.VMF.
    EXPECT_EQ(FindFiles(dir.File("?.vmf")), (std::vector<std::string>{"A.vmf", "b.VMF", "c.Vmf"}));
    // Even a bare star leaves out the hidden file, the folder and the link to it.
    EXPECT_EQ(FindFiles(dir.File("*")),
              (std::vector<std::string>{"A.vmf", "b.VMF", "c.Vmf", "d.VMF.bak", "e.txt", "f.VMFX",
                                        "g.tar.VMF", "link.VMF"}));
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(FindFiles(dir.File("missing/*.VMF")).empty());
}
