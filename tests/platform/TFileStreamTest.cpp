#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/EWriteError.h"
#include "platform/Exception.h"
#include "platform/TFileStream.h"
#include "tests/support/TTempDir.h"

namespace {

// Bytes that differ at every offset, so that a chunk read from the wrong place shows.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    return bytes;
}

// Holds a file open with the lock every opener of the program takes.
class TLockHolder {
public:
    explicit TLockHolder(const std::string& path) : handle_(::open(path.c_str(), O_RDONLY)) {
        EXPECT_GE(handle_, 0);
        EXPECT_EQ(::flock(handle_, LOCK_EX | LOCK_NB), 0);
    }
    ~TLockHolder() { ::close(handle_); }

private:
    int handle_;
};

}  // namespace

// Reads of many sizes, small ones through the buffer and large ones straight into the caller's
// memory, must give the file's bytes in order, across every buffer boundary.
TEST(TFileStreamTest, ReadsInChunksOfEverySizeGiveTheFileInOrder) {
    TTempDir dir;
    const std::string content = Pattern(300'000);
    const std::string path = dir.Write("data.bin", content);
    for (const std::size_t chunk : {1UL, 7UL, 16UL, 4096UL, 65535UL, 65536UL, 100'000UL}) {
        TFileStream stream(path, TFileStream::fmOpenRead);
        EXPECT_EQ(stream.Size(), static_cast<std::int64_t>(content.size()));
        std::string read;
        std::string piece(chunk, '\0');
        std::size_t n = 0;
        while ((n = stream.Read(piece.data(), chunk)) > 0) {
            read.append(piece, 0, n);
            EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(read.size()));
        }
        EXPECT_EQ(read, content) << "chunk " << chunk;
        EXPECT_EQ(stream.Remaining(), 0);
    }
}

TEST(TFileStreamTest, WritesInChunksReachTheFileWhenTheStreamGoes) {
    TTempDir dir;
    const std::string path = dir.File("out.bin");
    const std::string content = Pattern(200'000);
    {
        TFileStream stream(path, TFileStream::fmCreate);
        std::size_t done = 0;
        for (const std::size_t chunk : {3UL, 70'000UL, 1UL, 65536UL, 50'000UL}) {
            stream.WriteBuffer(content.data() + done, chunk);
            done += chunk;
            EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(done));
            EXPECT_EQ(stream.Size(), static_cast<std::int64_t>(done));
        }
        stream.WriteBuffer(content.data() + done, content.size() - done);
    }
    EXPECT_EQ(TTempDir::Read(path), content);
}

TEST(TFileStreamTest, CreateEmptiesAnExistingFile) {
    TTempDir dir;
    const std::string path = dir.Write("old.bin", "old content");
    {
        TFileStream stream(path, TFileStream::fmCreate);
        stream.WriteBuffer("new", 3);
    }
    EXPECT_EQ(TTempDir::Read(path), "new");
}

TEST(TFileStreamTest, FailedOpensNameTheFile) {
    TTempDir dir;
    const std::string missing = dir.File("missing.VMF");
    const std::string folder = dir.File("sub");
    std::filesystem::create_directory(folder);
    const std::string locked = dir.Write("locked.VMF", "keep me");
    TLockHolder holder(locked);

    // The message is the program's own text; the error number of the call that failed, and
    // the reason it gives, travel beside it.
    const std::string lockReason = "the file is locked by another program that has it open";
    struct TCase {
        std::string Path;
        TFileStream::TMode Mode;
        std::string Message;
        int ErrorNumber;
        std::string Reason;
    };
    const TCase cases[] = {
        {missing, TFileStream::fmOpenRead, "Cannot open file " + missing, ENOENT,
         "No such file or directory"},
        {folder, TFileStream::fmOpenRead, "Cannot open file " + folder, EISDIR, "Is a directory"},
        {locked, TFileStream::fmOpenRead, "Cannot open file " + locked, EWOULDBLOCK, lockReason},
        {folder, TFileStream::fmCreate, "Cannot create file " + folder, EISDIR, "Is a directory"},
        {locked, TFileStream::fmCreate, "Cannot create file " + locked, EWOULDBLOCK, lockReason},
        {dir.File("no/such/folder.VMF"), TFileStream::fmCreate,
         "Cannot create file " + dir.File("no/such/folder.VMF"), ENOENT,
         "No such file or directory"},
    };
    for (const TCase& c : cases) {
        try {
            TFileStream stream(c.Path, c.Mode);
            ADD_FAILURE() << "opened " << c.Path;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message);
            EXPECT_EQ(e.ErrorNumber(), c.ErrorNumber) << c.Message;
            EXPECT_EQ(e.Reason(), c.Reason) << c.Message;
        }
    }
    // The lock is taken before the file is emptied, so a held file keeps its content.
    EXPECT_EQ(TTempDir::Read(locked), "keep me");
}

TEST(TFileStreamTest, TheLockIsReleasedWhenTheStreamGoes) {
    TTempDir dir;
    const std::string path = dir.Write("a.VMF", "x");
    { TFileStream first(path, TFileStream::fmOpenRead); }
    EXPECT_NO_THROW(TFileStream(path, TFileStream::fmOpenRead));
}

// A device that refuses every byte stands for a full disk: buffered bytes that cannot be
// written must surface at the latest when the stream is flushed.
TEST(TFileStreamTest, AWriteThatTheDiskRefusesFailsAtTheFlush) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    TFileStream stream("/dev/full", TFileStream::fmCreate);
    stream.WriteBuffer("abc", 3);
    try {
        stream.Flush();
        ADD_FAILURE() << "the flush succeeded";
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.Message(), "Stream write error");
        EXPECT_EQ(e.ErrorNumber(), ENOSPC);
        EXPECT_EQ(e.Reason(), "No space left on device");
    }
    // Every later write fails with the reason of the first.
    try {
        const std::string large(300'000, 'x');
        stream.WriteBuffer(large.data(), large.size());
        ADD_FAILURE() << "the write succeeded";
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.ErrorNumber(), ENOSPC);
    }
}

TEST(TFileStreamTest, ReadingAfterWritingSeesTheWrittenBytes) {
    TTempDir dir;
    const std::string path = dir.File("rw.bin");
    TFileStream stream(path, TFileStream::fmCreate);
    stream.WriteBuffer("abcdef", 6);
    char out[2] = {};
    EXPECT_EQ(stream.Read(out, 2), 0U);
    EXPECT_EQ(stream.Position(), 6);
    EXPECT_EQ(TTempDir::Read(path), "abcdef");
}
