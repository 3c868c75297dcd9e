// The window's folder search ("Поиск в папке") of the store of one million notes, as the working
// window makes it: the session's command gathers the items below the folder, matches them on
// several threads, puts the hits in the tree's order, makes each hit's alias and fills the search
// result with them; then the tree view lists the store anew with the search result open and its
// first hit selected, and the first alias is resolved for the right pane. The peer is the search
// of `vmf find` (`TWordFinder`) on the same loaded store, writing its hits' paths and lines to
// memory. Three searches: words that few notes hold, one that several hundred hold, and a
// letter that most notes hold, of whose hits the search result takes the first 10,000.

#include "bench/SearchBench.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "VM/TVMSearchFolder.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "VM/TWordMatcher.h"
#include "VMEdit/TEditSession.h"
#include "VMEdit/TFolderSearch.h"
#include "bench/BenchClock.h"
#include "bench/BenchGui.h"
#include "bench/StoreFixtures.h"
#include "bench/TBenchTable.h"
#include "bench/TBenchTreeWindow.h"
#include "bench/TExpandFixture.h"
#include "bench/TInterleavedRun.h"
#include "platform/TMemoryStream.h"
#include "vmf/TItemPath.h"
#include "vmf/TOutBuffer.h"
#include "vmf/TWordFinder.h"

namespace {

using TGoal = TBenchTable::TGoal;

constexpr int Rounds = 7;

// Words that a few dozen of the million notes hold together, a word that several hundred hold,
// and a letter that most hold, whose search result holds its first hits (`MaxAliases`).
const char* const FewTyped = "кот на";
const char* const ManyTyped = "кот";
const char* const MostTyped = "о";

std::vector<std::string> WordsOf(const char* typed) {
    std::vector<std::string> refused;
    return TFolderSearch::Words(typed, refused);
}

// The working window over the big store: its root, its session and a tree view with the store
// file's folder selected, as a user who is about to search it has it.
class TSearchFixture {
public:
    TSearchFixture() : root_(std::make_unique<TVestamoor>()) {
        file_ = root_->NewFile();
        file_->Open(BenchInputs().BigStore.Path);
        session_ = std::make_unique<TEditSession>(*root_, TTrashDates());
        window_ = std::make_unique<TBenchTreeWindow>();
        View().SetKeptInOrder(root_->SearchResult());
        View().SetStore(root_.get());
        View().Refresh(file_);
        ProcessPendingEvents();
    }

    ~TSearchFixture() {
        window_.reset();
        session_.reset();
        root_.reset();
    }

    TBenchTreeView& View() { return window_->View(); }
    TVestamoorFile& File() const { return *file_; }
    std::size_t Hits() const {
        return static_cast<std::size_t>(root_->SearchResult()->NoteCount());
    }

    /// The milliseconds of the search as the window makes it, until the view has listed its
    /// result and the first hit is known for the right pane.
    double Search(const std::vector<std::string>& words, std::size_t* found = nullptr) {
        ProcessPendingEvents();
        View().TakePainted();
        const double took = Milliseconds([&] {
            TVMNote* shown = session_->Search(file_, words, found);
            if (shown == nullptr) {
                throw std::runtime_error("the search was not made");
            }
            View().Refresh(shown);
            if (shown != root_->SearchResult() && session_->Resolve(*shown).Item == nullptr) {
                throw std::runtime_error("the first hit's alias leads nowhere");
            }
        });
        ExpectPainted(View(), 20);
        return took;
    }

private:
    std::unique_ptr<TVestamoor> root_;
    TVestamoorFile* file_ = nullptr;
    std::unique_ptr<TEditSession> session_;
    std::unique_ptr<TBenchTreeWindow> window_;
};

// The search of vmf find on the same store, its output to memory; returns its hits.
double VmfFind(TVestamoorFile& file, const TWordMatcher& matcher, std::size_t& hits) {
    TMemoryStream out;
    return Milliseconds([&] {
        TItemPath paths({&file});
        TOutBuffer buffer(out);
        TWordFinder finder(matcher, false, false, paths, buffer);
        finder.Search(file);
        buffer.Flush();
        hits = finder.Hits();
    });
}

}  // namespace

void AddSearchRows(TBenchTable& table) {
    table.AddRow({"window", "folder search, 1,000,000 notes, few hits", "search.window",
                  "search.vmf", "vmf find's search of the loaded store", TGoal::AtMost, 1.5});
    table.AddRow({"window", "folder search, 1,000,000 notes, few hits (ms)", "search.window", "",
                  "", TGoal::AtMost, 300});
    table.AddRow({"window", "folder search, 1,000,000 notes, hundreds of hits",
                  "search.window.many", "search.vmf.many", "vmf find's search of the loaded store",
                  TGoal::AtMost, 1.5});
    table.AddRow({"window", "folder search, 1,000,000 notes, hundreds of hits (ms)",
                  "search.window.many", "", "", TGoal::AtMost, 300});
    table.AddRow({"window", "folder search, 1,000,000 notes, most hit", "search.window.most",
                  "search.vmf.most", "vmf find's search, writing every hit", TGoal::None, 0});
    table.AddRow({"window", "folder search, 1,000,000 notes, most hit (ms)", "search.window.most",
                  "", "", TGoal::AtMost, 300});
}

namespace {

void BM_FolderSearch(benchmark::State& state) {
    TSearchFixture& window = GuiFixture<TSearchFixture>();
    const std::vector<std::string> few = WordsOf(FewTyped);
    const std::vector<std::string> many = WordsOf(ManyTyped);
    const TWordMatcher fewMatcher(few);
    const std::vector<std::string> most = WordsOf(MostTyped);
    const TWordMatcher manyMatcher(many);
    const TWordMatcher mostMatcher(most);
    std::size_t windowHits[3] = {};
    std::size_t vmfHits[3] = {};
    const auto check = [](std::size_t windowSide, std::size_t vmfSide) {
        // vmf find also reports the folder it searches, which the window leaves out.
        if (vmfSide == 0 || (windowSide != 0 && windowSide + 1 < vmfSide)) {
            throw std::runtime_error("the two searches found different notes");
        }
    };
    RunInterleaved(state, Rounds, [&](TInterleavedRun& run) {
        run.Add("search.window", [&] {
            const double took = window.Search(few);
            windowHits[0] = window.Hits();
            return took;
        });
        run.Add("search.vmf", [&] {
            const double took = VmfFind(window.File(), fewMatcher, vmfHits[0]);
            check(windowHits[0], vmfHits[0]);
            return took;
        });
        run.Add("search.window.many", [&] {
            const double took = window.Search(many);
            windowHits[1] = window.Hits();
            return took;
        });
        run.Add("search.vmf.many", [&] {
            const double took = VmfFind(window.File(), manyMatcher, vmfHits[1]);
            check(windowHits[1], vmfHits[1]);
            return took;
        });
        run.Add("search.window.most", [&] {
            std::size_t found = 0;
            const double took = window.Search(most, &found);
            windowHits[2] = found;
            return took;
        });
        run.Add("search.vmf.most", [&] {
            const double took = VmfFind(window.File(), mostMatcher, vmfHits[2]);
            check(windowHits[2], vmfHits[2]);
            return took;
        });
    });
    BenchTable().AddNote(
        "search: \"" + std::string(FewTyped) + "\" " + std::to_string(windowHits[0]) + " hits, \"" +
        ManyTyped + "\" " + std::to_string(windowHits[1]) + " hits and \"" + MostTyped + "\" " +
        std::to_string(windowHits[2]) + " hits (the first " +
        std::to_string(TEditSession::MaxAliases) +
        " of them in the search result) below the store file's folder of 1,000,000 notes in "
        "1,000 folders (vmf find also counts the folder itself: " +
        std::to_string(vmfHits[0]) + ", " + std::to_string(vmfHits[1]) + ", " +
        std::to_string(vmfHits[2]) +
        "); the window's side is the session's command (gathered, matched on up to eight "
        "threads, put in the tree's order, an alias made of each hit into the search result) "
        "and the tree view listing the store anew with the result open and its first hit "
        "selected and resolved; vmf find's side writes its paths and lines to memory.");
    ReleaseGuiFixture<TSearchFixture>();
}

}  // namespace

VESTAMOOR_INTERLEAVED(BM_FolderSearch);
