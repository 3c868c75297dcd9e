/*
 * Times the expand of a QTreeView over a small list model whose texts were decoded beforehand.
 * TimedExpand collapses and shuffles, clears the paint count, times Expand, and only then verifies
 * the paint and the order.
 */
#include "bench/TListModelPeer.h"

#include <QStringDecoder>
#include <QTreeView>

#include <algorithm>
#include <stdexcept>

#include "bench/BenchClock.h"
#include "bench/BenchGui.h"

namespace {

std::vector<QString> Decoded(const std::vector<std::string>& texts) {
    QStringDecoder decode("windows-1251");
    std::vector<QString> decoded;
    decoded.reserve(texts.size());
    for (const std::string& text : texts) {
        decoded.push_back(decode(QByteArrayView(text)));
    }
    return decoded;
}

}  // namespace

TListModelPeer::TListModelPeer(const std::vector<std::string>& texts)
    : model_(std::make_unique<TNoteListModel>(Decoded(texts))) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    window_.SetModel(model_.get());
}

void TListModelPeer::Expand() {
    model_->SortByKeys(collator_);
    window_.View().expand(model_->FolderIndex());
    // repaint paints at once, so the paint falls inside the measured time instead of waiting for
    // the event loop.
    window_.View().viewport()->repaint();
}

double TListModelPeer::TimedExpand() {
    window_.View().collapse(model_->FolderIndex());
    model_->Shuffle();
    ProcessPendingEvents();
    // Paints caused by the collapse and the shuffle must not count as the expand's.
    window_.TakePaints();
    const double took = Milliseconds([this] { Expand(); });
    ExpectSorted();
    return took;
}

void TListModelPeer::ExpectSorted() {
    window_.ExpectShowsSorted(
        model_->FolderIndex(), model_->NoteCount(), [this](int row) { return model_->TextAt(row); },
        collator_, "the model peer");
}
