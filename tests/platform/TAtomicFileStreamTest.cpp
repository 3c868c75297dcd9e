#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Exception.h"
#include "platform/TAtomicFileStream.h"
#include "tests/support/TStoreBytes.h"
#include "tests/support/TTempDir.h"

TEST(TAtomicFileStreamTest, CommitPutsTheNewContentInPlace) {
    TTempDir dir;
    const std::string path = dir.Write("a.VMF", "old");
    ::chmod(path.c_str(), 0640);
    {
        TAtomicFileStream stream(path);
        stream.WriteBuffer("new content", 11);
        EXPECT_EQ(TTempDir::Read(path), "old");
        stream.Commit();
    }
    EXPECT_EQ(TTempDir::Read(path), "new content");
    EXPECT_EQ(EntryNames(dir.Path()), std::vector<std::string>{"a.VMF"});
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640U);
}

TEST(TAtomicFileStreamTest, CommitMakesAFileThatDidNotExist) {
    TTempDir dir;
    const std::string path = dir.File("new.VMF");
    {
        TAtomicFileStream stream(path);
        stream.WriteBuffer("x", 1);
        stream.Commit();
    }
    EXPECT_EQ(TTempDir::Read(path), "x");
    EXPECT_EQ(EntryNames(dir.Path()), std::vector<std::string>{"new.VMF"});
}

// A write that stops half-way, for any reason, must leave the old file exactly as it was and
// no new file behind.
TEST(TAtomicFileStreamTest, WithoutCommitTheOldFileStaysAndTheNewOneGoes) {
    TTempDir dir;
    const std::string path = dir.Write("a.VMF", "old content");
    {
        TAtomicFileStream stream(path);
        stream.WriteBuffer(std::string(200'000, 'n').data(), 200'000);
    }
    EXPECT_EQ(TTempDir::Read(path), "old content");
    EXPECT_EQ(EntryNames(dir.Path()), std::vector<std::string>{"a.VMF"});
}

TEST(TAtomicFileStreamTest, ALinkIsWrittenThroughAndStaysALink) {
    TTempDir dir;
    const std::string real = dir.Write("real.VMF", "old");
    const std::string link = dir.File("link.VMF");
    std::filesystem::create_symlink(real, link);
    {
        TAtomicFileStream stream(link);
        stream.WriteBuffer("new", 3);
        stream.Commit();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TTempDir::Read(real), "new");
}

TEST(TAtomicFileStreamTest, TargetsThatCannotBeReplacedFailAsCreation) {
    TTempDir dir;
    const std::string locked = dir.Write("locked.VMF", "held");
    const int holder = ::open(locked.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    const std::string folder = dir.File("sub.VMF");
    std::filesystem::create_directory(folder);
    const std::string noFolder = dir.File("missing/a.VMF");

    for (const std::string& path : {locked, folder, noFolder}) {
        try {
            TAtomicFileStream stream(path);
            ADD_FAILURE() << "opened " << path;
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.Message(), "Cannot create file " + path);
        }
    }
    ::close(holder);
    EXPECT_EQ(TTempDir::Read(locked), "held");
    EXPECT_EQ(EntryNames(dir.Path()), (std::vector<std::string>{"locked.VMF", "sub.VMF"}));
}
