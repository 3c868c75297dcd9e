#include "VMEdit/TFolderSearch.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "VM/TAliasLink.h"
#include "VM/TAliasResolver.h"
#include "VM/TVMFolder.h"
#include "VM/TWordMatcher.h"
#include "VMEdit/TreeOrder.h"
#include "platform/ParallelRuns.h"
#include "platform/TWindows1251Encoder.h"

std::vector<std::string> TFolderSearch::Words(std::string_view typed,
                                              std::vector<std::string>& refused) {
    std::vector<std::string> words;
    TWindows1251Encoder encoder(false);
    std::size_t at = 0;
    while (at < typed.size()) {
        const std::size_t begin = typed.find_first_not_of(" \t\r\n", at);
        if (begin == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(typed.find_first_of(" \t\r\n", begin), typed.size());
        const std::string_view word = typed.substr(begin, end - begin);
        std::string bytes = encoder.Encode(word);
        if (encoder.TakeRefusals().empty()) {
            words.push_back(std::move(bytes));
        } else {
            refused.emplace_back(word);
        }
        at = end;
    }
    return words;
}

TFolderSearch::TFolderSearch(const TVMFolder& scope, TAliasResolver& resolver)
    : scope_(scope), resolver_(resolver) {
    places_.reserve(static_cast<std::size_t>(std::max(0, scope.TotalCount())));
    // Only the items' addresses are gathered here: their texts are first read by the threads
    // of `Match`, a text being a look at memory far away for each item.
    std::vector<std::pair<const TVMFolder*, int>> pending{{&scope, 0}};
    while (!pending.empty()) {
        auto& [folder, next] = pending.back();
        if (next < folder->FolderCount()) {
            TVMFolder* sub = folder->Folders(next++);
            places_.push_back(sub);
            pending.emplace_back(sub, 0);
            continue;
        }
        const TVMFolder* done = folder;
        pending.pop_back();
        for (int i = 0; i < done->NoteCount(); ++i) {
            places_.push_back(done->Notes(i));
        }
    }
}

std::vector<TVMNote*> TFolderSearch::Match(const TWordMatcher& matcher, std::size_t limit,
                                           std::size_t* found) const {
    // Each run keeps the positions of its hits, and of its aliases, whose items are looked at
    // once the runs are over, by the resolver, which answers on one thread.
    struct TRun {
        std::vector<std::size_t> Hits;
        std::vector<std::size_t> Aliases;
    };
    const std::size_t runs = RunsFor(places_.size());
    std::vector<TRun> matched(runs);
    InRuns(places_.size(), runs, [&](std::size_t run, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::string_view text = places_[i]->Text();
            // The test of the title's first bytes is the cheap one; most items are no aliases.
            if (TAliasLink::IsAlias(text)) {
                matched[run].Aliases.push_back(i);
            } else if (matcher.Matches(text)) {
                matched[run].Hits.push_back(i);
            }
        }
    });
    // The places of the hits, in the order gathered, and the item an alias's place holds.
    std::vector<TVMNote*> places;
    std::vector<std::pair<const TVMNote*, TVMNote*>> aliases;
    for (const TRun& run : matched) {
        std::size_t alias = 0;
        for (std::size_t hit = 0; hit < run.Hits.size() || alias < run.Aliases.size();) {
            if (alias == run.Aliases.size() ||
                (hit < run.Hits.size() && run.Hits[hit] < run.Aliases[alias])) {
                places.push_back(places_[run.Hits[hit++]]);
                continue;
            }
            TVMNote* place = places_[run.Aliases[alias++]];
            TVMNote* item = resolver_.Target(*place);
            if (item != nullptr && matcher.Matches(item->Text())) {
                places.push_back(place);
                aliases.emplace_back(place, item);
            }
        }
    }
    if (aliases.empty()) {
        if (found != nullptr) {
            *found = places.size();
        }
        return InTreeOrder(scope_, places, limit);
    }
    // An alias's place holds its item; an item reached at several places is a hit at the first,
    // so that as many places as there are aliases may fall out.
    const std::unordered_map<const TVMNote*, TVMNote*> items(aliases.begin(), aliases.end());
    const auto itemAt = [&](TVMNote* place) {
        const auto alias = items.find(place);
        return alias != items.end() ? alias->second : place;
    };
    if (found != nullptr) {
        std::unordered_set<const TVMNote*> distinct;
        for (TVMNote* place : places) {
            distinct.insert(itemAt(place));
        }
        *found = distinct.size();
    }
    const std::size_t wanted = limit > std::numeric_limits<std::size_t>::max() - aliases.size()
                                   ? limit
                                   : limit + aliases.size();
    std::unordered_set<const TVMNote*> seen;
    std::vector<TVMNote*> hits;
    for (TVMNote* place : InTreeOrder(scope_, places, wanted)) {
        TVMNote* item = itemAt(place);
        if (hits.size() < limit && seen.insert(item).second) {
            hits.push_back(item);
        }
    }
    return hits;
}
