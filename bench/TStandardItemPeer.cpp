/*
 * Times an expand built on a QStandardItemModel whose children carry both title and whole text.
 * The constructor decodes the texts and fills the model. TimedExpand scrambles the children off
 * the clock, times Expand, which makes the keys, sorts, expands and repaints, and then checks the
 * result.
 */
#include "bench/TStandardItemPeer.h"

#include <QStringDecoder>
#include <QTreeView>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "bench/BenchClock.h"
#include "bench/BenchGui.h"

namespace {

constexpr int TextRole = Qt::UserRole + 1;

// A child that sorts by a key made once per sort, as QStandardItem::sortChildren compares
// children through their operator<.
class TKeyedItem : public QStandardItem {
public:
    TKeyedItem(const QString& title, const QString& text) : QStandardItem(title) {
        setData(text, TextRole);
        setEditable(false);
    }

    void MakeKey(const QCollator& collator) {
        // Replaces the key of the sort before, so every expand pays for its keys anew.
        key_.emplace(collator.sortKey(data(TextRole).toString()));
    }

    bool operator<(const QStandardItem& other) const override {
        // The cast holds because the folder is given no children but TKeyedItems.
        return key_->compare(*static_cast<const TKeyedItem&>(other).key_) < 0;
    }

private:
    // Empty until MakeKey has run. The comparison dereferences the keys of both items, so every
    // child needs one before sortChildren.
    std::optional<QCollatorSortKey> key_;
};

QString TitleOf(const QString& text) {
    return text.left(text.indexOf(QLatin1Char('\r')));
}

}  // namespace

TStandardItemPeer::TStandardItemPeer(const std::vector<std::string>& texts)
    : folder_(new QStandardItem(QStringLiteral("Notes"))) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    QStringDecoder decode("windows-1251");
    QList<QStandardItem*> children;
    children.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& bytes : texts) {
        const QString text = decode(QByteArrayView(bytes));
        children.append(new TKeyedItem(TitleOf(text), text));
    }
    folder_->appendRows(children);
    // From here on the model owns the folder, and the folder its children; `folder_` merely points
    // to it.
    model_.appendRow(folder_);
    window_.SetModel(&model_);
}

void TStandardItemPeer::Scramble() {
    window_.View().collapse(folder_->index());
    // takeColumn hands the items over without deleting them, and insertColumn below gives them
    // back to the folder.
    QList<QStandardItem*> children = folder_->takeColumn(0);
    // A fixed shuffle that changes from one expand to the next.
    for (qsizetype i = children.size() - 1; i > 0; --i) {
        shuffle_ = shuffle_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The remainder is a position from 0 to i, so an item may also stay where it is.
        std::swap(children[i], children[static_cast<qsizetype>((shuffle_ >> 33) % (i + 1))]);
    }
    folder_->insertColumn(0, children);
    // The events of the collapse and the move are handled before the paint count is cleared, so
    // that ExpectSorted sees the paints of the expand.
    ProcessPendingEvents();
    window_.TakePaints();
}

void TStandardItemPeer::Expand() {
    for (int row = 0; row < folder_->rowCount(); ++row) {
        static_cast<TKeyedItem*>(folder_->child(row))->MakeKey(collator_);
    }
    folder_->sortChildren(0);
    window_.View().expand(folder_->index());
    window_.View().viewport()->repaint();
}

double TStandardItemPeer::TimedExpand() {
    Scramble();
    const double took = Milliseconds([this] { Expand(); });
    ExpectSorted();
    return took;
}

void TStandardItemPeer::ExpectSorted() {
    window_.ExpectShowsSorted(
        folder_->index(), folder_->rowCount(),
        [this](int row) { return folder_->child(row)->data(TextRole).toString(); }, collator_,
        "the QStandardItemModel peer");
}
