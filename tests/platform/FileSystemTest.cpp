/*
 * Checks file lookup and wildcard listing against real files, folders and symbolic links, built
 * afresh in a temporary folder for each test. Both tests expect a link to count as what it points
 * to.
 */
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
    // Creating a link does not require its target, so this one dangles.
    std::filesystem::create_symlink(dir.File("gone"), dir.File("broken.VMF"));

    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(dir.File("link-to-file.VMF")));
    EXPECT_FALSE(FileExists(dir.File("folder.VMF")));
    EXPECT_FALSE(FileExists(dir.File("link-to-folder.VMF")));
    EXPECT_FALSE(FileExists(dir.File("broken.VMF")));
    EXPECT_FALSE(FileExists(dir.File("missing.VMF")));
}

TEST(FileSystemTest, FindFilesListsMatchingVisibleFilesSortedByName) {
    TTempDir dir;
    // The names probe letter case, a leading dot, text after the extension, and a second dot
    // before it.
    for (const char* name :
         {"b.VMF", "A.vmf", "c.Vmf", ".hidden.VMF", "d.VMF.bak", "e.txt", "f.VMFX", "g.tar.VMF"}) {
        dir.Write(name, "x");
    }
    std::filesystem::create_directory(dir.File("folder.VMF"));
    std::filesystem::create_symlink(dir.File("b.VMF"), dir.File("link.VMF"));
    std::filesystem::create_symlink(dir.File("folder.VMF"), dir.File("dirlink.VMF"));

    EXPECT_EQ(FindFiles(dir.File("*.VMF")),
              (std::vector<std::string>{"A.vmf", "b.VMF", "c.Vmf", "g.tar.VMF", "link.VMF"}));
    // The question mark stands for exactly one character, which leaves out "link.VMF" and
    // "g.tar.VMF".
    EXPECT_EQ(FindFiles(dir.File("?.vmf")), (std::vector<std::string>{"A.vmf", "b.VMF", "c.Vmf"}));
    // Even a bare star skips the hidden file, the folder and the link to it.
    EXPECT_EQ(FindFiles(dir.File("*")),
              (std::vector<std::string>{"A.vmf", "b.VMF", "c.Vmf", "d.VMF.bak", "e.txt", "f.VMFX",
                                        "g.tar.VMF", "link.VMF"}));
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(FindFiles(dir.File("missing/*.VMF")).empty());
}
