#pragma once

#include <QCollator>

#include <memory>
#include <string>
#include <vector>

#include "bench/TNoteListModel.h"
#include "bench/TPeerTreeWindow.h"

/// The second peer of the expand: TNoteListModel in a QTreeView; an expand sorts the notes by
/// QCollatorSortKeys made once and expands the folder.
class TListModelPeer {
public:
    /// `texts` are Windows-1251, decoded once here as the model keeps them.
    explicit TListModelPeer(const std::vector<std::string>& texts);

    /// Expands the collapsed folder, its notes in an order unrelated to their texts, and
    /// returns the milliseconds until the view has painted; throws when the view shows the
    /// notes unsorted or painted nothing.
    double TimedExpand();

    /// The keys, the sort and the expand, with its paint.
    void Expand();

private:
    void ExpectSorted();

    std::unique_ptr<TNoteListModel> model_;
    TPeerTreeWindow window_;
    QCollator collator_;
};
