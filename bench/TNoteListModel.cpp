/*
 * Serves a tree of one folder row over its notes, whose order is a permutation of indices into the
 * texts. SortByKeys and Shuffle rearrange only that permutation, between the two layout signals,
 * and `data` reads the texts through it. The internal id of an index tells the folder from a note.
 */
#include "bench/TNoteListModel.h"

#include <algorithm>
#include <numeric>

TNoteListModel::TNoteListModel(std::vector<QString> texts)
    : texts_(std::move(texts)), order_(texts_.size()) {
    std::iota(order_.begin(), order_.end(), 0);
}

void TNoteListModel::SortByKeys(const QCollator& collator) {
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts_.size());
    for (const QString& text : texts_) {
        keys.push_back(collator.sortKey(text));
    }
    emit layoutAboutToBeChanged();
    std::sort(order_.begin(), order_.end(), [&keys](int a, int b) {
        // The keys lie in the order of `texts_`, which does not move, so the values being sorted
        // serve as their indices.
        return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]) < 0;
    });
    emit layoutChanged();
}

void TNoteListModel::Shuffle() {
    emit layoutAboutToBeChanged();
    for (std::size_t i = order_.size() - 1; i > 0; --i) {
        // The state carries over between calls, which makes the next order a new one. The shift
        // below takes the high bits, as the low bits of such a generator repeat after short
        // periods.
        shuffle_ = shuffle_ * 6364136223846793005ULL + 1442695040888963407ULL;
        std::swap(order_[i], order_[(shuffle_ >> 33) % (i + 1)]);
    }
    emit layoutChanged();
}

QModelIndex TNoteListModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) {
        return {};
    }
    if (!parent.isValid()) {
        return row == 0 ? FolderIndex() : QModelIndex();
    }
    if (parent.internalId() == FolderId && row < NoteCount()) {
        return createIndex(row, 0, NoteId);
    }
    return {};
}

QModelIndex TNoteListModel::parent(const QModelIndex& child) const {
    return child.isValid() && child.internalId() == NoteId ? FolderIndex() : QModelIndex();
}

int TNoteListModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return 1;
    }
    return parent.internalId() == FolderId ? NoteCount() : 0;
}

int TNoteListModel::columnCount(const QModelIndex& /*parent*/) const {
    return 1;
}

QVariant TNoteListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) {
        return {};
    }
    if (index.internalId() == FolderId) {
        return QStringLiteral("Notes");
    }
    const QString& text = TextAt(index.row());
    // "Milk\rBread" shows as "Milk". Without a '\r', indexOf gives -1, for which `left` returns
    // the whole text.
    return text.left(text.indexOf(QLatin1Char('\r')));
}
