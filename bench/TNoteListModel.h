#pragma once

#include <QAbstractItemModel>
#include <QCollator>
#include <QString>

#include <cstdint>
#include <vector>

/// The model of the second peer of the expand: the small model a Qt developer writes for a
/// folder of notes. One folder row, "Notes", whose children are the notes in the order of
/// `order_`, each showing its title; the whole texts are kept, decoded once.
class TNoteListModel : public QAbstractItemModel {
public:
    explicit TNoteListModel(std::vector<QString> texts);

    QModelIndex FolderIndex() const { return createIndex(0, 0, FolderId); }
    const QString& TextAt(int row) const { return texts_[static_cast<std::size_t>(order_[row])]; }
    int NoteCount() const { return static_cast<int>(texts_.size()); }

    /// Sorts the notes by QCollatorSortKeys made once for this sort.
    void SortByKeys(const QCollator& collator);
    /// Puts the notes in an order unrelated to their texts, a new one each time.
    void Shuffle();

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    static constexpr quintptr FolderId = 1;
    static constexpr quintptr NoteId = 2;

    std::vector<QString> texts_;
    std::vector<int> order_;
    std::uint64_t shuffle_ = 1;
};
