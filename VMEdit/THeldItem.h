#pragma once

class TEditContext;
class TVMFolder;
class TVMNote;

/// An item that a command has taken out of the tree and may put back. While it is out the
/// holder owns it: a holder that goes with the item still out deletes it, telling the context
/// first (`TEditContext::Forget`).
class THeldItem {
public:
    explicit THeldItem(TEditContext& context) : context_(context) {}
    ~THeldItem();
    THeldItem(const THeldItem&) = delete;
    THeldItem& operator=(const THeldItem&) = delete;

    /// Takes `item` out of its folder and holds it.
    void TakeOut(TVMNote* item);

    /// Puts the held item into `parent` at `index` (`PutAt`; -1 for the end) and lets it go.
    void PutBack(TVMFolder* parent, int index = -1);

    /// The held item, or null.
    TVMNote* Item() const { return item_; }

private:
    TEditContext& context_;
    TVMNote* item_ = nullptr;
};
