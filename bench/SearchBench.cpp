#include "bench/SearchBench.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "VM/TAliasResolver.h"
#include "VM/TFolderSearch.h"
#include "VM/TSearchResultFill.h"
#include "VM/TVestamoorFile.h"
#include "VM/TWordMatcher.h"
#include "bench/StoreFixtures.h"
#include "bench/TBenchTable.h"
#include "bench/TInterleavedRun.h"
#include "platform/TMemoryStream.h"
#include "vmf/TItemPath.h"
#include "vmf/TOutBuffer.h"
#include "vmf/TWordFinder.h"

namespace {

using TClock = std::chrono::steady_clock;
using TGoal = TBenchTable::TGoal;

constexpr int Rounds = 7;

// The words of the tool's row: a few thousand of the million notes hold both.
const char* const Typed = "кот на";

double Milliseconds(TClock::time_point start, TClock::time_point stop) {
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

}  // namespace

void AddSearchRows(TBenchTable& table) {
    table.AddRow({"window", "folder search, 1,000,000 notes", "search.window", "search.vmf",
                  "vmf find's search of the loaded store", TGoal::AtMost, 1.5});
    table.AddRow({"window", "folder search, 1,000,000 notes (ms)", "search.window", "", "",
                  TGoal::AtMost, 300});
}

namespace {

void BM_FolderSearch(benchmark::State& state) {
    auto file = std::make_unique<TVestamoorFile>(nullptr);
    file->Open(BenchInputs().BigStore.Path);
    std::vector<std::string> refused;
    const TWordMatcher matcher(TFolderSearch::Words(Typed, refused));
    std::size_t windowHits = 0;
    std::size_t vmfHits = 0;
    RunInterleaved(state, Rounds, [&](TInterleavedRun& run) {
        run.Add("search.window", [&] {
            TVMFolder result(nullptr);
            const TClock::time_point start = TClock::now();
            TAliasResolver resolver({file.get()});
            const std::vector<TVMNote*> hits = TFolderSearch(*file, resolver).Match(matcher);
            std::vector<std::string> texts;
            texts.reserve(hits.size());
            for (const TVMNote* hit : hits) {
                texts.push_back(resolver.TextFor(*hit));
            }
            TSearchResultFill fill(result, std::move(texts));
            fill.Apply();
            const TClock::time_point stop = TClock::now();
            windowHits = hits.size();
            return Milliseconds(start, stop);
        });
        run.Add("search.vmf", [&] {
            TMemoryStream out;
            const TClock::time_point start = TClock::now();
            TItemPath paths({file.get()});
            TOutBuffer buffer(out);
            TWordFinder finder(matcher, false, false, paths, buffer);
            finder.Search(*file);
            buffer.Flush();
            const TClock::time_point stop = TClock::now();
            vmfHits = finder.Hits();
            if (vmfHits == 0 || (windowHits != 0 && windowHits + 1 < vmfHits)) {
                throw std::runtime_error("the two searches found different notes");
            }
            return Milliseconds(start, stop);
        });
    });
    BenchTable().AddNote("search: " + std::to_string(windowHits) +
                         " hits below the store file's folder (vmf find also looks at the folder "
                         "itself: " +
                         std::to_string(vmfHits) +
                         "); both sides on the loaded store, on up to eight threads; the window's "
                         "side makes an alias of each hit and fills the search result with them.");
}

}  // namespace

VESTAMOOR_INTERLEAVED(BM_FolderSearch);
