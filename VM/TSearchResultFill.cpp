/*
 * Exchanges a folder's children between two sets, the earlier content and the aliases, without
 * deleting either on the way. `applied_` tells which set is outside the folder; it makes a
 * repeated `Apply` or `Revert` do nothing and picks the set the destructor deletes.
 */
#include "VM/TSearchResultFill.h"

#include "VM/TVMFolder.h"

namespace {

// Takes every child out of `folder`, sub-folders first, each list in its order.
std::vector<TVMNote*> TakeOut(TVMFolder& folder) {
    std::vector<TVMNote*> children;
    for (int i = 0; i < folder.FolderCount(); ++i) {
        children.push_back(folder.Folders(i));
    }
    for (int i = 0; i < folder.NoteCount(); ++i) {
        children.push_back(folder.Notes(i));
    }
    // Detaching waits until the list is complete, so the index loops above run over unchanged
    // children.
    for (TVMNote* child : children) {
        child->SetParent(nullptr);
    }
    return children;
}

void PutIn(TVMFolder& folder, const std::vector<TVMNote*>& items) {
    for (TVMNote* item : items) {
        item->SetParent(&folder);
    }
}

void Delete(const std::vector<TVMNote*>& items) {
    for (TVMNote* item : items) {
        delete item;
    }
}

}  // namespace

TSearchResultFill::TSearchResultFill(TVMFolder& result, std::vector<std::string> texts)
    : result_(result), texts_(std::move(texts)) {}

TSearchResultFill::~TSearchResultFill() {
    // The items out of the folder are this object's.
    Delete(applied_ ? earlier_ : aliases_);
}

void TSearchResultFill::Apply() {
    if (applied_) {
        return;
    }
    // Collected anew on each `Apply`, so the next `Revert` restores what the folder held just
    // before.
    earlier_ = TakeOut(result_);
    if (aliases_.empty() && !texts_.empty()) {
        aliases_.reserve(texts_.size());
        for (const std::string& text : texts_) {
            TVMNote* alias = result_.NewNote();
            alias->SetText(text);
            aliases_.push_back(alias);
        }
    } else {
        PutIn(result_, aliases_);
    }
    applied_ = true;
}

void TSearchResultFill::Revert() {
    if (!applied_) {
        return;
    }
    // The returned list can be dropped because `aliases_` still holds the aliases.
    TakeOut(result_);
    PutIn(result_, earlier_);
    applied_ = false;
}
