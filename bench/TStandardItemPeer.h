#pragma once

#include <QCollator>
#include <QStandardItemModel>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/TPeerTreeWindow.h"

/// The first peer of the expand: what a Qt developer writes with a QStandardItemModel. The
/// notes are the children of one folder item, each showing its title and keeping its whole
/// text; an expand makes a QCollatorSortKey of every child's text once, sorts the children
/// with them (QStandardItem::sortChildren) and expands the folder in a QTreeView.
class TStandardItemPeer {
public:
    /// `texts` are Windows-1251, decoded once here as the model keeps them.
    explicit TStandardItemPeer(const std::vector<std::string>& texts);

    /// Expands the collapsed folder, its children in an order unrelated to their texts, and
    /// returns the milliseconds until the view has painted; throws when the view shows the
    /// children unsorted or painted nothing.
    double TimedExpand();

    /// The keys, the sort and the expand, with its paint.
    void Expand();

private:
    void Scramble();
    void ExpectSorted();

    QStandardItemModel model_;
    QStandardItem* folder_;
    TPeerTreeWindow window_;
    QCollator collator_;
    std::uint64_t shuffle_ = 1;
};
