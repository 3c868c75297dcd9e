#include "VM/TFolderSearch.h"

#include <algorithm>
#include <unordered_set>

#include "VM/TAliasLink.h"
#include "VM/TAliasResolver.h"
#include "VM/TVMFolder.h"
#include "VM/TWordMatcher.h"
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

TFolderSearch::TFolderSearch(const TVMFolder& scope, TAliasResolver& resolver) {
    items_.reserve(static_cast<std::size_t>(std::max(0, scope.TotalCount())));
    std::unordered_set<const TVMNote*> targets;
    auto take = [&](TVMNote* item) {
        // The test of the title's first bytes is the cheap one; most items are no aliases.
        if (!TAliasLink::IsAlias(item->Text())) {
            items_.push_back(item);
            return;
        }
        TVMNote* target = resolver.Target(*item);
        if (target != nullptr && targets.insert(target).second) {
            items_.push_back(target);
        }
    };
    // The folders still to visit, the next on top; a folder is taken when it is visited, its
    // notes after everything below its sub-folders.
    struct TVisit {
        const TVMFolder* Folder;
        bool NotesNext;
    };
    std::vector<TVisit> pending{{&scope, false}};
    while (!pending.empty()) {
        const TVisit visit = pending.back();
        pending.pop_back();
        const TVMFolder& folder = *visit.Folder;
        if (visit.NotesNext) {
            for (int i = 0; i < folder.NoteCount(); ++i) {
                take(folder.Notes(i));
            }
            continue;
        }
        if (&folder != &scope) {
            take(const_cast<TVMFolder*>(&folder));
        }
        pending.push_back({&folder, true});
        for (int i = folder.FolderCount() - 1; i >= 0; --i) {
            pending.push_back({folder.Folders(i), false});
        }
    }
    if (targets.empty()) {
        return;
    }
    // An item reached both as itself and through an alias is looked at once, at its first place.
    std::unordered_set<const TVMNote*> seen;
    std::erase_if(items_, [&](const TVMNote* item) { return !seen.insert(item).second; });
}

std::vector<TVMNote*> TFolderSearch::Match(const TWordMatcher& matcher) const {
    const std::size_t runs = RunsFor(items_.size());
    std::vector<std::vector<TVMNote*>> hits(runs);
    InRuns(items_.size(), runs, [&](std::size_t run, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            if (matcher.Matches(items_[i]->Text())) {
                hits[run].push_back(items_[i]);
            }
        }
    });
    // The runs follow each other, so their hits in turn are in tree order.
    std::vector<TVMNote*> all;
    for (const std::vector<TVMNote*>& run : hits) {
        all.insert(all.end(), run.begin(), run.end());
    }
    return all;
}
