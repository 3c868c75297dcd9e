#include "VMEdit/TreeOrder.h"

#include <algorithm>
#include <string>
#include <utility>

#include "VM/TVMSearchFolder.h"
#include "VM/TVMTrashFolder.h"
#include "VM/TVestamoor.h"
#include "VMEdit/StoreRules.h"
#include "platform/TTextSortKeys.h"

namespace {

// A folder on the way to the places, with what below it leads to them: the positions of its
// sub-folders' nodes, and its notes that are places, each list in the order first met.
struct TNode {
    explicit TNode(TVMNote* item) : Item(item) {}

    TVMNote* Item;
    /// Whether the folder is a place itself.
    bool Wanted = false;
    std::vector<std::size_t> Folders;
    std::vector<TVMNote*> Notes;
};

// Sorts `items` by text as the view does, keeping the order of equal texts. Sort keys are made
// once per item; a text with a byte that has no weights in the user's locale is compared in
// full.
template <typename T, typename TextOf>
void SortByText(std::vector<T>& items, TextOf textOf) {
    if (items.size() < 2) {
        return;
    }
    const TTextSortKeys& keys = TTextSortKeys::ForUserLocale();
    std::vector<std::pair<std::string, T>> keyed;
    keyed.reserve(items.size());
    bool keyedAll = true;
    for (const T& item : items) {
        std::string key;
        keyedAll = keyedAll && keys.AppendKey(textOf(item), key);
        keyed.emplace_back(std::move(key), item);
    }
    if (keyedAll) {
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::transform(keyed.begin(), keyed.end(), items.begin(),
                       [](const auto& entry) { return entry.second; });
        return;
    }
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) {
        return keys.Compare(textOf(a), textOf(b)) < 0;
    });
}

class TTreeOrder {
public:
    explicit TTreeOrder(const TVMFolder& scope) {
        nodes_.emplace_back(const_cast<TVMFolder*>(&scope));
    }

    // Links `place` below the scope, with the folders on its way that are not linked yet; the
    // folders of the last place linked are the path the next one most likely shares.
    void Add(TVMNote* place) {
        way_.clear();
        const TVMNote* scope = nodes_.front().Item;
        const TVMFolder* folder = place->Parent();
        for (; folder != nullptr && folder != scope; folder = folder->Parent()) {
            way_.push_back(const_cast<TVMFolder*>(folder));
        }
        if (folder == nullptr) {
            return;
        }
        // `way_` runs from the place's folder up; the path from the scope down.
        std::size_t depth = 1;
        while (depth < path_.size() && depth <= way_.size() &&
               nodes_[path_[depth]].Item == way_[way_.size() - depth]) {
            ++depth;
        }
        path_.resize(depth);
        for (std::size_t i = way_.size() - (depth - 1); i > 0; --i) {
            path_.push_back(Link(way_[i - 1]));
        }
        if (dynamic_cast<TVMFolder*>(place) != nullptr) {
            // A folder comes before what lies below it: what comes next may be inside.
            path_.push_back(Link(place));
            nodes_[path_.back()].Wanted = true;
        } else {
            nodes_[path_.back()].Notes.push_back(place);
        }
    }

    std::vector<TVMNote*> Ordered(std::size_t limit) {
        std::vector<TVMNote*> ordered;
        // The nodes still being listed, the innermost on top, each with its next child; kept on
        // the heap, so that a chain of any depth is walked.
        std::vector<std::pair<std::size_t, std::size_t>> frames;
        Order(0);
        frames.emplace_back(0, 0);
        while (!frames.empty() && ordered.size() < limit) {
            auto& [at, next] = frames.back();
            const TNode& node = nodes_[at];
            const std::size_t folders = node.Folders.size();
            if (next >= folders + node.Notes.size()) {
                frames.pop_back();
                continue;
            }
            const std::size_t child = next++;
            if (child >= folders) {
                ordered.push_back(node.Notes[child - folders]);
                continue;
            }
            const std::size_t sub = node.Folders[child];
            if (nodes_[sub].Wanted) {
                ordered.push_back(nodes_[sub].Item);
            }
            Order(sub);
            // `node` and the frame may move as the next frame goes on.
            frames.emplace_back(sub, 0);
        }
        return ordered;
    }

private:
    // The node of the folder `item` below the last node of the path.
    std::size_t Link(TVMNote* item) {
        nodes_.emplace_back(item);
        const std::size_t at = nodes_.size() - 1;
        nodes_[path_.back()].Folders.push_back(at);
        return at;
    }

    // Puts the node's lists in the view's order.
    void Order(std::size_t at) {
        const auto* folder = static_cast<const TVMFolder*>(nodes_[at].Item);
        if (KeepsItsOrder(folder)) {
            return;
        }
        std::vector<std::size_t>& folders = nodes_[at].Folders;
        const auto textOf = [this](std::size_t node) { return nodes_[node].Item->Text(); };
        if (const auto* root = dynamic_cast<const TVestamoor*>(folder)) {
            // The root keeps its special folders last, in the order its own sort gives them.
            const TVMNote* const special[] = {root->SearchResult(), root->Printer(),
                                              root->Clipboard(), root->Trash()};
            std::vector<std::size_t> last;
            for (const TVMNote* each : special) {
                for (const std::size_t node : folders) {
                    if (nodes_[node].Item == each) {
                        last.push_back(node);
                    }
                }
            }
            std::erase_if(folders, [&](std::size_t node) {
                return std::find(last.begin(), last.end(), node) != last.end();
            });
            SortByText(folders, textOf);
            folders.insert(folders.end(), last.begin(), last.end());
        } else {
            SortByText(folders, textOf);
        }
        SortByText(nodes_[at].Notes, [](const TVMNote* note) { return note->Text(); });
    }

    std::vector<TNode> nodes_;
    // The nodes from the scope down to the folder of the last place linked.
    std::vector<std::size_t> path_{0};
    std::vector<TVMFolder*> way_;
};

}  // namespace

std::vector<TVMNote*> InTreeOrder(const TVMFolder& scope, const std::vector<TVMNote*>& places,
                                  std::size_t limit) {
    TTreeOrder order(scope);
    for (TVMNote* place : places) {
        order.Add(place);
    }
    return order.Ordered(limit);
}
