#include "VMEdit/TreeOrder.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "VM/TVMSearchFolder.h"
#include "VM/TVMTrashFolder.h"
#include "VM/TVestamoor.h"
#include "VMEdit/StoreRules.h"
#include "platform/TTextSortKeys.h"

namespace {

// The children of a folder that lead to places, each list in the order first met.
struct TChildren {
    std::vector<TVMNote*> Folders;
    std::vector<TVMNote*> Notes;
};

// Sorts `items` by text as the view does, keeping the order of equal texts. Sort keys are made
// once per item; a text with a byte that has no weights in the user's locale is compared in
// full.
void SortByText(std::vector<TVMNote*>& items) {
    if (items.size() < 2) {
        return;
    }
    const TTextSortKeys& keys = TTextSortKeys::ForUserLocale();
    std::vector<std::pair<std::string, TVMNote*>> keyed;
    keyed.reserve(items.size());
    bool keyedAll = true;
    for (TVMNote* item : items) {
        std::string key;
        keyedAll = keyedAll && keys.AppendKey(item->Text(), key);
        keyed.emplace_back(std::move(key), item);
    }
    if (keyedAll) {
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::transform(keyed.begin(), keyed.end(), items.begin(),
                       [](const auto& entry) { return entry.second; });
        return;
    }
    std::stable_sort(items.begin(), items.end(), [&keys](const TVMNote* a, const TVMNote* b) {
        return keys.Compare(a->Text(), b->Text()) < 0;
    });
}

// The root keeps its special folders last, in the order its own sort gives them.
void PutSpecialFoldersLast(const TVestamoor& root, std::vector<TVMNote*>& folders) {
    const TVMNote* const special[] = {root.SearchResult(), root.Printer(), root.Clipboard(),
                                      root.Trash()};
    const auto isSpecial = [&](const TVMNote* item) {
        return std::find(std::begin(special), std::end(special), item) != std::end(special);
    };
    std::vector<TVMNote*> present;
    for (const TVMNote* each : special) {
        if (std::find(folders.begin(), folders.end(), each) != folders.end()) {
            present.push_back(const_cast<TVMNote*>(each));
        }
    }
    std::erase_if(folders, isSpecial);
    SortByText(folders);
    folders.insert(folders.end(), present.begin(), present.end());
}

void Order(const TVMFolder& folder, TChildren& children) {
    if (KeepsItsOrder(&folder)) {
        return;
    }
    if (const auto* root = dynamic_cast<const TVestamoor*>(&folder)) {
        PutSpecialFoldersLast(*root, children.Folders);
    } else {
        SortByText(children.Folders);
    }
    SortByText(children.Notes);
}

}  // namespace

std::vector<TVMNote*> InTreeOrder(const TVMFolder& scope, const std::vector<TVMNote*>& places) {
    std::unordered_map<const TVMNote*, TChildren> children;
    const std::unordered_set<const TVMNote*> wanted(places.begin(), places.end());
    // Each place and the folders above it up to the scope, each linked to its folder once.
    std::unordered_set<const TVMNote*> linked;
    for (TVMNote* place : places) {
        TVMNote* item = place;
        while (item != &scope && item->Parent() != nullptr && linked.insert(item).second) {
            TChildren& of = children[item->Parent()];
            (dynamic_cast<TVMFolder*>(item) != nullptr ? of.Folders : of.Notes).push_back(item);
            item = item->Parent();
        }
    }
    std::vector<TVMNote*> ordered;
    ordered.reserve(places.size());
    // The folders still being listed, the innermost on top, each with its next child; kept on
    // the heap, so that a chain of any depth is walked.
    struct TFrame {
        TChildren* Children;
        std::size_t Next;
    };
    std::vector<TFrame> frames;
    const auto open = [&](const TVMFolder& folder) {
        const auto found = children.find(&folder);
        if (found != children.end()) {
            Order(folder, found->second);
            frames.push_back({&found->second, 0});
        }
    };
    open(scope);
    while (!frames.empty()) {
        TFrame& frame = frames.back();
        const std::size_t folders = frame.Children->Folders.size();
        if (frame.Next >= folders + frame.Children->Notes.size()) {
            frames.pop_back();
            continue;
        }
        const std::size_t next = frame.Next++;
        if (next >= folders) {
            ordered.push_back(frame.Children->Notes[next - folders]);
            continue;
        }
        auto* folder = static_cast<TVMFolder*>(frame.Children->Folders[next]);
        if (wanted.contains(folder)) {
            ordered.push_back(folder);
        }
        // `frame` may move when the next frame goes on.
        open(*folder);
    }
    return ordered;
}
