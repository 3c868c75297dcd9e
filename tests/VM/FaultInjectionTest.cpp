#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VM/TVMTrashFolder.h"
#include "VM/TVestamoorFile.h"
#include "VM/VMTitles.h"
#include "platform/EReadError.h"
#include "platform/EWriteError.h"
#include "platform/TMemoryStream.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TFailingStoreFile.h"
#include "tests/support/TFailingStream.h"
#include "tests/support/TFileSizeLimit.h"
#include "tests/support/TStoreBytes.h"
#include "tests/support/TStoreSettingsScope.h"
#include "tests/support/TTempDir.h"

// Every read and write of the store, driven by a stream or a file that fails after N bytes for
// every N from 0 to the full size of a small store. Each N must end in the stream's error, and a
// save that fails must leave the earlier file byte for byte as it was and the folder modified,
// so that nothing that was to be saved is lost.

namespace {

const std::string ReadError = EReadError().Message();
const std::string WriteError = EWriteError().Message();

// A small store with a record of every kind: a title of two lines, a note with text and one
// without, and two sub-folders, the first with a note and a sub-folder of its own.
void BuildSmallStore(TVMFolder& top) {
    top.SetText("Small store\r\nsecond line");
    AddNote(&top, "first note", At(2002, 1, 1, 10, 0, 0));
    AddNote(&top, "", At(2003, 1, 1));
    TVMFolder* first = AddFolder(&top, "first sub-folder", At(2004, 5, 6));
    AddNote(first, "inside\r\nthe first", At(2005, 7, 8, 9, 10, 11));
    AddFolder(first, "deepest", At(2006, 1, 1));
    AddNote(AddFolder(&top, "second sub-folder", At(2007, 1, 1)), "inside the second");
    top.SetStamp(At(2001, 2, 3, 4, 5, 6));
}

// The change that a save must not lose: one in the first sub-folder alone, whose flag a write
// clears before the write reaches the second.
void ChangeTheFirstSubFolder(TVMFolder& top) {
    top.Folders(0)->Notes(0)->SetText("changed inside the first");
    top.Folders(0)->Notes(0)->SetStamp(At(2010, 1, 1));
}

template <typename T>
std::string RecordOf(T& item) {
    TMemoryStream stream;
    item.SaveToStream(stream);
    return stream.Bytes();
}

// A loaded store file with the small store whose only change is in its first sub-folder.
template <typename T, typename... Args>
std::unique_ptr<T> ChangedStore(Args... args) {
    auto file = std::make_unique<T>(nullptr, args...);
    BuildSmallStore(*file);
    // Written as a store file writes itself, past any failing stream of a subclass, to clear
    // the flags.
    TMemoryStream sink;
    file->TVestamoorFile::SaveToStream(sink);
    ChangeTheFirstSubFolder(*file);
    return file;
}

class FaultInjectionTest : public testing::Test {
protected:
    TTempDir dir;
    TStoreSettingsScope settings{dir.Path().string()};
    const std::string earlier = FixtureBytes("worked-example.VMF");

    // The bytes that a save of the changed store puts into its file.
    static std::string ChangedStoreBytes() { return RecordOf(*ChangedStore<TVestamoorFile>()); }

    // A save that failed must have left the earlier file alone, no new file beside it and the
    // folder modified; a save without the fault then writes the whole change.
    void ExpectNothingLost(TVestamoorFile& file, const std::string& path) {
        EXPECT_EQ(TTempDir::Read(path), earlier);
        EXPECT_EQ(EntryNames(dir.Path()), std::vector<std::string>{"store.VMF"});
        EXPECT_TRUE(file.IsModified());
        file.SetFileName(path);
        file.Save();
        EXPECT_EQ(TTempDir::Read(path), ChangedStoreBytes());
    }
};

}  // namespace

TEST_F(FaultInjectionTest, EveryRecordWriteStopsWithTheWriteErrorWhereTheStreamFails) {
    struct TCase {
        const char* What;
        std::function<std::unique_ptr<TVMNote>()> Make;
    };
    const TCase cases[] = {
        {"note",
         [] {
             auto note = std::make_unique<TVMNote>();
             note->SetText("a note\r\nof two lines");
             note->SetStamp(At(2001, 2, 3, 4, 5, 6));
             return note;
         }},
        {"folder",
         [] {
             auto folder = std::make_unique<TVMFolder>();
             BuildSmallStore(*folder);
             return folder;
         }},
        {"store file",
         [] {
             auto file = std::make_unique<TVestamoorFile>(nullptr);
             BuildSmallStore(*file);
             return file;
         }},
    };
    for (const TCase& c : cases) {
        const std::string full = RecordOf(*c.Make());
        for (std::size_t limit = 0; limit <= full.size(); ++limit) {
            SCOPED_TRACE(std::string(c.What) + " cut at " + std::to_string(limit));
            const std::unique_ptr<TVMNote> item = c.Make();
            TMemoryStream inner;
            TFailingStream stream(inner, limit);
            EXPECT_EQ(ErrorOf([&] { item->SaveToStream(stream); }),
                      limit < full.size() ? WriteError : "");
            EXPECT_EQ(inner.Bytes(), full.substr(0, limit));
            if (const auto* folder = dynamic_cast<const TVMFolder*>(item.get())) {
                EXPECT_EQ(folder->Modified(), limit < full.size());
            }
        }
    }
}

TEST_F(FaultInjectionTest, EveryRecordReadStopsWithTheReadErrorWhereTheStreamEnds) {
    TVestamoorFile written(nullptr);
    BuildSmallStore(written);
    TVMFolder folder;
    BuildSmallStore(folder);
    TVMNote& note = *written.Notes(0);
    const auto noteFields = [](const TVMNote& n) {
        return std::string(n.Text()) + " at " + std::to_string(n.Stamp());
    };
    struct TCase {
        const char* What;
        std::string Full;
        std::string Expected;
        std::function<std::string(TStream&)> Read;
    };
    const TCase cases[] = {
        {"note", RecordOf(note), noteFields(note),
         [&](TStream& stream) {
             TVMNote read;
             read.LoadFromStream(stream);
             return noteFields(read);
         }},
        {"folder", RecordOf(folder), Outline(folder),
         [](TStream& stream) {
             TVMFolder read;
             read.LoadFromStream(stream);
             return Outline(read);
         }},
        {"store file", RecordOf(written), Outline(written),
         [](TStream& stream) {
             TVestamoorFile read(nullptr);
             read.LoadFromStream(stream);
             return Outline(read);
         }},
    };
    for (const TCase& c : cases) {
        for (std::size_t limit = 0; limit <= c.Full.size(); ++limit) {
            SCOPED_TRACE(std::string(c.What) + " cut at " + std::to_string(limit));
            TMemoryStream inner(c.Full);
            TFailingStream stream(inner, limit);
            std::string read;
            EXPECT_EQ(ErrorOf([&] { read = c.Read(stream); }),
                      limit < c.Full.size() ? ReadError : "");
            if (limit == c.Full.size()) {
                EXPECT_EQ(read, c.Expected);
            }
        }
    }
}

// The failing stream sits between the records and the file, so the write stops half-way
// through the records, after the first sub-folder has been written and its flag cleared.
TEST_F(FaultInjectionTest, ASaveThatFailsAtAnyByteOfTheRecordsLosesNothing) {
    const std::string path = dir.File("store.VMF");
    const std::size_t size = ChangedStoreBytes().size();
    for (std::size_t limit = 0; limit < size; ++limit) {
        SCOPED_TRACE("cut at " + std::to_string(limit));
        dir.Write("store.VMF", earlier);
        const auto file = ChangedStore<TFailingStoreFile>(limit);
        EXPECT_EQ(ErrorOf([&] { file->SaveToFile(path); }), WriteError);
        ExpectNothingLost(*ChangedStore<TVestamoorFile>(), path);
        EXPECT_TRUE(file->IsModified());
    }
}

// The file itself refuses the bytes past the limit, as a full disk does: the store file's own
// stream fails when it flushes what it buffered, before the new file takes the old one's place.
TEST_F(FaultInjectionTest, ASaveOntoADiskThatFillsUpAtAnyByteLosesNothing) {
    const std::string path = dir.File("store.VMF");
    const std::size_t size = ChangedStoreBytes().size();
    for (std::size_t limit = 0; limit <= size; ++limit) {
        SCOPED_TRACE("disk full after " + std::to_string(limit));
        dir.Write("store.VMF", earlier);
        const auto file = ChangedStore<TVestamoorFile>();
        std::string error;
        {
            const TFileSizeLimit full(limit);
            error = ErrorOf([&] { file->SaveToFile(path); });
        }
        if (limit < size) {
            EXPECT_EQ(error, WriteError);
            ExpectNothingLost(*file, path);
        } else {
            EXPECT_EQ(error, "");
            EXPECT_EQ(TTempDir::Read(path), ChangedStoreBytes());
            EXPECT_FALSE(file->IsModified());
        }
    }
}

// The trash writes itself while it is deleted, where no stream can be slipped in; the file size
// limit reaches that write too. A failure is reported, and the earlier trash file stays.
TEST_F(FaultInjectionTest, TheTrashWriteAtDeletionOntoAFullDiskKeepsTheEarlierFile) {
    TrashKeep = 9;  // the small store's stamps are old; nothing is purged
    const std::string path = dir.File("Trash.DAT");
    const auto makeTrash = [&](TVMFolder& root) {
        auto trash = std::make_unique<TVMTrashFolder>(&root);
        AddNote(trash.get(), "deleted", At(2011, 1, 1));
        return trash;
    };
    {
        TVestamoorFile before(nullptr);
        BuildSmallStore(before);
        before.SetText(TrashTitle);
        before.SaveToFile(path);
    }
    const std::string earlierTrash = TTempDir::Read(path);
    std::string full;
    {
        TVMFolder root;
        makeTrash(root).reset();
        full = TTempDir::Read(path);
    }
    std::vector<std::string> reported;
    TVMTrashFolder::OnSaveError = [&](const std::string& message) { reported.push_back(message); };
    for (std::size_t limit = 0; limit <= full.size(); ++limit) {
        SCOPED_TRACE("disk full after " + std::to_string(limit));
        dir.Write("Trash.DAT", earlierTrash);
        reported.clear();
        TVMFolder root;
        auto trash = makeTrash(root);
        {
            const TFileSizeLimit diskFull(limit);
            trash.reset();
        }
        EXPECT_EQ(reported, limit < full.size() ? std::vector<std::string>{WriteError}
                                                : std::vector<std::string>{});
        EXPECT_EQ(TTempDir::Read(path), limit < full.size() ? earlierTrash : full);
        EXPECT_EQ(EntryNames(dir.Path()), std::vector<std::string>{"Trash.DAT"});
        EXPECT_EQ(root.FolderCount(), 0);
    }
}

// A store file that ends after any byte: opened header-first, it fails until the folder's own
// title has been read; opened whole, it fails until the last byte, and stays not loaded.
TEST_F(FaultInjectionTest, OpeningAFileCutAtAnyByteFailsWithTheReadError) {
    TVestamoorFile written(nullptr);
    BuildSmallStore(written);
    const std::string full = RecordOf(written);
    const std::size_t titleEnd = TVestamoorFile::HeaderSize + 16 + written.Text().size();
    const std::string path = dir.File("cut.VMF");
    for (std::size_t limit = 0; limit <= full.size(); ++limit) {
        SCOPED_TRACE("cut at " + std::to_string(limit));
        dir.Write("cut.VMF", full.substr(0, limit));
        for (const bool whole : {false, true}) {
            LoadOnOpen = whole;
            TVestamoorFile file(nullptr);
            const std::size_t needed = whole ? full.size() : titleEnd;
            EXPECT_EQ(ErrorOf([&] { file.Open(path); }), limit < needed ? ReadError : "");
            EXPECT_EQ(file.Loaded(), whole && limit == full.size());
            if (limit >= needed) {
                EXPECT_EQ(file.Text(), written.Text());
                EXPECT_EQ(file.HeaderCount(), written.TotalCount());
            }
            if (whole && limit == full.size()) {
                EXPECT_EQ(Outline(file), Outline(written));
            }
        }
        EXPECT_EQ(TTempDir::Read(path), full.substr(0, limit));
    }
}

// A trash file that ends after any byte makes the trash fail as it is made: it leaves its
// parent again, and its file stays as it was.
TEST_F(FaultInjectionTest, ATrashFileCutAtAnyByteFailsTheTrashAndStaysAsItWas) {
    TrashKeep = 9;
    TVestamoorFile written(nullptr);
    BuildSmallStore(written);
    written.SetText(TrashTitle);
    written.SetStamp(At(2001, 2, 3, 4, 5, 6));
    const std::string full = RecordOf(written);
    const std::string path = dir.File("Trash.DAT");
    for (std::size_t limit = 0; limit <= full.size(); ++limit) {
        SCOPED_TRACE("cut at " + std::to_string(limit));
        dir.Write("Trash.DAT", full.substr(0, limit));
        TVMFolder root;
        std::unique_ptr<TVMTrashFolder> trash;
        EXPECT_EQ(ErrorOf([&] { trash = std::make_unique<TVMTrashFolder>(&root); }),
                  limit < full.size() ? ReadError : "");
        EXPECT_EQ(root.FolderCount(), limit < full.size() ? 0 : 1);
        if (trash) {
            EXPECT_EQ(Outline(*trash), Outline(written));
        }
        trash.reset();
        EXPECT_EQ(TTempDir::Read(path), full.substr(0, limit));
    }
}
