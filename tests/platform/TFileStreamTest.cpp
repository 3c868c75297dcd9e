#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/EFOpenError.h"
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

// A failed open names the file, and what stands there when that is why: an entry that is no
// file is refused at once, a FIFO without a writer too, where a plain open would wait for one.
TEST(TFileStreamTest, FailedOpensNameTheFileAndWhatItIs) {
    TTempDir dir;
    const std::string missing = dir.File("missing.VMF");
    const std::string folder = dir.File("sub");
    std::filesystem::create_directory(folder);
    const std::string locked = dir.Write("locked.VMF", "keep me");
    TLockHolder holder(locked);
    const std::string fifo = dir.File("fifo.VMF");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string loop = dir.File("loop.VMF");
    std::filesystem::create_symlink("loop-b", loop);
    std::filesystem::create_symlink("loop.VMF", dir.File("loop-b"));
    const std::string linkToFifo = dir.File("link-to-fifo.VMF");
    std::filesystem::create_symlink("fifo.VMF", linkToFifo);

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
        {folder, TFileStream::fmOpenRead,
         "Cannot open file " + folder + ": a directory, not a regular file", 0,
         "a directory, not a regular file"},
        {locked, TFileStream::fmOpenRead, "Cannot open file " + locked, EWOULDBLOCK, lockReason},
        {fifo, TFileStream::fmOpenRead, "Cannot open file " + fifo + ": a FIFO, not a regular file",
         0, "a FIFO, not a regular file"},
        {linkToFifo, TFileStream::fmOpenRead,
         "Cannot open file " + linkToFifo + ": a FIFO, not a regular file", 0,
         "a FIFO, not a regular file"},
        {loop, TFileStream::fmOpenRead, "Cannot open file " + loop + ": a loop of symbolic links",
         0, "a loop of symbolic links"},
        {"/dev/null", TFileStream::fmOpenRead,
         "Cannot open file /dev/null: a character device, not a regular file", 0,
         "a character device, not a regular file"},
        {folder, TFileStream::fmCreate,
         "Cannot create file " + folder + ": a directory, not a regular file", 0,
         "a directory, not a regular file"},
        {locked, TFileStream::fmCreate, "Cannot create file " + locked, EWOULDBLOCK, lockReason},
        {fifo, TFileStream::fmCreate, "Cannot create file " + fifo + ": a FIFO, not a regular file",
         0, "a FIFO, not a regular file"},
        {loop, TFileStream::fmCreate, "Cannot create file " + loop + ": a loop of symbolic links",
         0, "a loop of symbolic links"},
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

namespace {

// Swaps the entry at `path` between a regular file and a FIFO, each made beforehand beside it
// and moved into place by an atomic rename, until it is told to stop.
class TEntrySwapper {
public:
    TEntrySwapper(const TTempDir& dir, std::string path) : dir_(dir), path_(std::move(path)) {
        thread_ = std::thread([this] { Run(); });
    }
    ~TEntrySwapper() {
        stop_ = true;
        thread_.join();
    }
    int Swaps() const { return swaps_; }

private:
    void Run() {
        const std::string file = dir_.File("next-file");
        const std::string fifo = dir_.File("next-fifo");
        while (!stop_) {
            dir_.Write("next-file", "x");
            ::rename(file.c_str(), path_.c_str());
            ::mkfifo(fifo.c_str(), 0600);
            ::rename(fifo.c_str(), path_.c_str());
            ++swaps_;
        }
    }

    const TTempDir& dir_;
    std::string path_;
    std::atomic<bool> stop_{false};
    std::atomic<int> swaps_{0};
    std::thread thread_;
};

}  // namespace

// An entry that changes from a file into a FIFO while it is opened must never make the open
// wait: whatever the open meets, it reads the file or refuses the FIFO at once. Before, a
// check and then a plain open waited for ever for a writer that never came.
TEST(TFileStreamTest, AnEntrySwappedForAFifoDuringTheOpenNeverBlocks) {
    TTempDir dir;
    const std::string path = dir.Write("a.VMF", "x");
    int opened = 0;
    int refused = 0;
    {
        TEntrySwapper swapper(dir, path);
        while (swapper.Swaps() < 200 || opened == 0 || refused == 0) {
            try {
                TFileStream stream(path, TFileStream::fmOpenRead);
                ++opened;
            } catch (const EFOpenError& e) {
                EXPECT_EQ(e.Message(), "Cannot open file " + path + ": a FIFO, not a regular file");
                ++refused;
            }
        }
    }
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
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
