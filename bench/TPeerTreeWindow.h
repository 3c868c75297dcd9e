#pragma once

#include <QObject>
#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QCollator;
class QModelIndex;
class QString;
class QTreeView;

/// The view a Qt developer shows a tree of notes in: a QTreeView of 400 x 600 pixels with
/// uniform rows and no header, on a window of its own, that counts its paints.
class TPeerTreeWindow : public QObject {
public:
    TPeerTreeWindow();
    ~TPeerTreeWindow() override;

    QTreeView& View() { return *view_; }
    void SetModel(QAbstractItemModel* model);

    /// The paints of the view since the last call.
    int TakePaints();

    /// Throws unless the view painted and shows `folder` expanded, with its first children,
    /// whose whole texts `textAt` gives, in the collator's order; `peer` names the peer.
    void ExpectShowsSorted(const QModelIndex& folder, int children,
                           const std::function<QString(int)>& textAt, const QCollator& collator,
                           const char* peer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget window_;
    QTreeView* view_;
    int paints_ = 0;
};
