// The working window's figures. Saving the store of 1,000,000 notes after one note of it was
// edited: the whole round, from the start until the new file is on the disk and in place,
// against writing the same bytes durably (the floor) and against the store's own save on one
// thread (the peer a first version would be); and the window's longest pause while it saves,
// measured as the longest gap between the ticks of a 1 ms timer in the window's event loop.
// Then each command of the window on a folder of 100,000 notes, shown expanded in a tree view,
// until the view has painted the result.

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "VMEdit/TBackgroundWriter.h"
#include "VMEdit/TEditSession.h"
#include "VMEdit/TPieceStream.h"
#include "VMEdit/TStoreLoad.h"
#include "VMEdit/TStoreSaver.h"
#include "bench/BenchClock.h"
#include "bench/BenchGui.h"
#include "bench/SaveFloor.h"
#include "bench/StoreFixtures.h"
#include "bench/TBenchTreeWindow.h"
#include "bench/TExpandFixture.h"
#include "bench/TInterleavedRun.h"
#include "bench/TLoopGapWatch.h"
#include "platform/TAtomicFileStream.h"
#include "platform/TMemoryStream.h"

namespace {

// The data folder of the working window, holding a copy of the big store, with the session
// and the saver the window makes over it.
class TEditSaveFixture {
public:
    TEditSaveFixture() : folder_(BenchInputs().Scratch + "/edit") {
        std::filesystem::create_directories(folder_);
        std::filesystem::copy_file(BenchInputs().BigStore.Path, folder_ + "/Million.VMF",
                                   std::filesystem::copy_options::overwrite_existing);
        const std::string dataDir = DataDir;
        load_ = TStoreLoad::Read(folder_);
        DataDir = dataDir;
        session_ = std::make_unique<TEditSession>(*load_.Root, std::move(load_.Dates));
        writer_.OnFinished = [this] {
            QMetaObject::invokeMethod(
                &context_,
                [this] {
                    if (onWrite_) {
                        onWrite_();
                    }
                },
                Qt::QueuedConnection);
        };
        saver_ = std::make_unique<TStoreSaver>(*session_, writer_, load_);
        file_ = dynamic_cast<TVestamoorFile*>(load_.Root->Folders(4));
        // A note in the middle of the store.
        TVMFolder* folder = file_->Folders(file_->FolderCount() / 2);
        note_ = folder->Notes(folder->NoteCount() / 2);
        text_ = std::string(note_->Text());
    }

    ~TEditSaveFixture() {
        saver_->WaitForRound();
        saver_.reset();
        session_.reset();
    }

    /// The bytes of the file as the window saves it.
    std::string SavedBytes() {
        TMemoryStream stream;
        file_->SaveToStream(stream);
        return stream.Bytes();
    }

    /// A save round after the note was edited, until the file is on the disk.
    double Save() {
        Edit();
        const double took = Milliseconds([this] {
            saver_->Start();
            saver_->WaitForRound();
        });
        Check();
        return took;
    }

    /// The longest gap between the ticks of a 1 ms timer in an event loop in which a save round
    /// runs after the note was edited, as the window runs it.
    double Pause() {
        Edit();
        QEventLoop loop;
        TLoopGapWatch watch(1);
        onWrite_ = [&] {
            if (saver_->Collect()) {
                loop.quit();
            }
        };
        QTimer::singleShot(0, &context_, [&] {
            saver_->Start();
            if (saver_->Collect()) {
                loop.quit();
            }
        });
        watch.Start();
        loop.exec();
        const double longest = watch.Stop();
        onWrite_ = nullptr;
        Check();
        return longest;
    }

    /// The store's own save of the same folder, on the window's thread.
    double Sync() {
        Edit();
        return Milliseconds([this] { file_->SaveToFile(folder_ + "/Sync.VMF"); });
    }

private:
    void Edit() {
        flip_ = !flip_;
        std::string text = text_;
        text[0] = flip_ ? 'A' : 'B';
        session_->EditText(note_, text);
        session_->EndTyping();
    }

    void Check() const {
        if (!saver_->LastRoundSaved() || saver_->HasWork()) {
            throw std::runtime_error("the save did not write the store");
        }
    }

    std::string folder_;
    TStoreLoad load_;
    std::unique_ptr<TEditSession> session_;
    TBackgroundWriter writer_;
    std::unique_ptr<TStoreSaver> saver_;
    QObject context_;
    std::function<void()> onWrite_;
    TVestamoorFile* file_ = nullptr;
    TVMNote* note_ = nullptr;
    std::string text_;
    bool flip_ = false;
};

// The atomic save alone: the same bytes written through the stream that every save of the
// store writes through, in the pieces the window hands it, with nothing to make.
double WriteAtomically(const std::string& bytes) {
    const std::string target = BenchInputs().Scratch + "/Atomic.VMF";
    return Milliseconds([&] {
        TAtomicFileStream stream(target);
        for (std::size_t at = 0; at < bytes.size(); at += TPieceStream::PieceSize) {
            stream.WriteBuffer(bytes.data() + at,
                               std::min(TPieceStream::PieceSize, bytes.size() - at));
        }
        stream.Commit();
    });
}

void BM_EditSave(benchmark::State& state) {
    RunInterleaved(state, 5, [](TInterleavedRun& run) {
        auto fixture = std::make_shared<TEditSaveFixture>();
        auto bytes = std::make_shared<std::string>(fixture->SavedBytes());
        // The floor runs first in each round: run right after a save of the store's file, its
        // fsync was seen to wait up to 200 ms, most likely for the blocks of the file that the
        // save replaced.
        run.Add("edit.save.floor", [bytes] { return WriteWithFsync(*bytes, true); });
        run.Add("edit.save", [fixture] { return fixture->Save(); });
        run.Add("edit.save.atomic", [bytes] { return WriteAtomically(*bytes); });
        run.Add("edit.save.sync", [fixture] { return fixture->Sync(); });
        run.Add("edit.save.pause", [fixture] { return fixture->Pause(); });
    });
}

constexpr int FolderNotes = 100'000;

// A store with the file Folder, whose 100,000 notes a view shows expanded, beside the file
// Archive, each command run through the window's session and followed by the view listing the
// store anew, as the window does.
class TEditCommandFixture {
public:
    TEditCommandFixture() : root_(std::make_unique<TVestamoor>()) {
        archive_ = root_->NewFile();
        archive_->SetText("Archive");
        folder_ = root_->NewFile();
        folder_->SetText("Folder");
        sub_ = folder_->NewFolder();
        sub_->SetText("Sub");
        const std::vector<std::string> texts = NoteTexts(FolderNotes, 91);
        for (const std::string& text : texts) {
            folder_->NewNote()->SetText(text);
        }
        window_ = std::make_unique<TBenchTreeWindow>();
        View().SetStore(root_.get());
        View().Refresh(folder_->Notes(0));
        Fresh();
    }

    ~TEditCommandFixture() {
        window_.reset();
        session_.reset();
        root_.reset();
    }

    TBenchTreeView& View() { return window_->View(); }
    TEditSession& Session() { return *session_; }
    TVMFolder* Folder() const { return folder_; }
    TVMFolder* Archive() const { return archive_; }
    TVMFolder* Sub() const { return sub_; }
    /// A note in the middle of the folder's list.
    TVMNote* Note() const { return folder_->Notes(folder_->NoteCount() / 2); }

    /// The milliseconds of `command` and of listing and painting its result, after `before`;
    /// then everything is undone and a fresh session takes over, outside the time.
    double Timed(const std::function<TVMNote*()>& command,
                 const std::function<void()>& before = {}) {
        if (before) {
            before();
        }
        Settle();
        const double took = Milliseconds([&] {
            TVMNote* shown = command();
            if (shown == nullptr) {
                throw std::runtime_error("the command was not done");
            }
            View().Refresh(shown);
        });
        // A command that leaves few rows, such as deleting the folder, paints them all.
        ExpectPainted(View(), std::min(20, View().Count()));
        while (session_->CanUndo()) {
            session_->Undo();
        }
        View().Refresh(folder_->Notes(0));
        Fresh();
        return took;
    }

private:
    void Settle() {
        ProcessPendingEvents();
        View().TakePainted();
    }

    // What the commands left to undo and redo goes with its session, outside the time.
    void Fresh() {
        session_ = std::make_unique<TEditSession>(*root_, TTrashDates());
        Settle();
    }

    std::unique_ptr<TVestamoor> root_;
    TVestamoorFile* archive_ = nullptr;
    TVestamoorFile* folder_ = nullptr;
    TVMFolder* sub_ = nullptr;
    std::unique_ptr<TEditSession> session_;
    std::unique_ptr<TBenchTreeWindow> window_;
};

void BM_EditCommands(benchmark::State& state) {
    RunInterleaved(state, 7, [](TInterleavedRun& run) {
        auto f = std::make_shared<TEditCommandFixture>();
        run.Add("edit.cmd.new-note",
                [f] { return f->Timed([&] { return f->Session().NewNote(f->Folder()); }); });
        run.Add("edit.cmd.new-folder",
                [f] { return f->Timed([&] { return f->Session().NewFolder(f->Folder()); }); });
        run.Add("edit.cmd.type", [f] {
            return f->Timed([&] {
                return f->Session().EditText(f->Note(), std::string(f->Note()->Text()) + "x");
            });
        });
        run.Add("edit.cmd.delete-note",
                [f] { return f->Timed([&] { return f->Session().Delete(f->Note()); }); });
        run.Add("edit.cmd.undo-delete-first", [f] {
            return f->Timed([&] { return f->Session().Undo(); },
                            [&] { f->Session().Delete(f->Folder()->Notes(0)); });
        });
        run.Add("edit.cmd.move-note",
                [f] { return f->Timed([&] { return f->Session().Move(f->Note(), f->Sub()); }); });
        run.Add("edit.cmd.duplicate-note",
                [f] { return f->Timed([&] { return f->Session().Duplicate(f->Note()); }); });
        run.Add("edit.cmd.note-to-folder",
                [f] { return f->Timed([&] { return f->Session().NoteToFolder(f->Note()); }); });
        run.Add("edit.cmd.delete-folder",
                [f] { return f->Timed([&] { return f->Session().Delete(f->Folder()); }); });
        run.Add("edit.cmd.duplicate-folder",
                [f] { return f->Timed([&] { return f->Session().Duplicate(f->Folder()); }); });
        run.Add("edit.cmd.move-folder", [f] {
            return f->Timed([&] { return f->Session().Move(f->Folder(), f->Archive()); });
        });
    });
}

}  // namespace

VESTAMOOR_INTERLEAVED(BM_EditSave);
VESTAMOOR_INTERLEAVED(BM_EditCommands);
