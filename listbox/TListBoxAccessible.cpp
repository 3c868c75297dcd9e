/*
 * Exposes the list to screen readers as a parent whose children are its rows. Row interfaces are
 * made on demand by child(), which childAt() and focusChild() also go through, and rows_ maps a
 * row number to the id Qt registered for it. RowsReset() drops them all, as does destruction.
 */
#include "listbox/TListBoxAccessible.h"

#include "listbox/TCustomSimpleListBox.h"
#include "listbox/TListRowAccessible.h"

TListBoxAccessible::TListBoxAccessible(TCustomSimpleListBox* list)
    : QAccessibleWidget(list, QAccessible::List) {}

TListBoxAccessible::~TListBoxAccessible() {
    RowsReset();
}

QAccessibleInterface* TListBoxAccessible::Factory(const QString& /*className*/, QObject* object) {
    auto* list = qobject_cast<TCustomSimpleListBox*>(object);
    return list != nullptr ? new TListBoxAccessible(list) : nullptr;
}

TCustomSimpleListBox* TListBoxAccessible::List() const {
    return static_cast<TCustomSimpleListBox*>(widget());
}

int TListBoxAccessible::childCount() const {
    return List()->Count();
}

QAccessibleInterface* TListBoxAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    // Qt keeps the interfaces it hands out; each row gets one and keeps it until the rows are
    // rebuilt.
    const auto found = rows_.find(index);
    if (found != rows_.end()) {
        return QAccessible::accessibleInterface(found->second);
    }
    auto* row = new TListRowAccessible(List(), index);
    // Registration hands the object to Qt and only the id is kept, so a second request for row 3
    // finds the same interface.
    rows_[index] = QAccessible::registerAccessibleInterface(row);
    return row;
}

int TListBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* row = dynamic_cast<const TListRowAccessible*>(child);
    // A row that belongs to another list fails the parent test and gives -1.
    return row != nullptr && row->parent() == this ? row->Row() : -1;
}

QAccessibleInterface* TListBoxAccessible::childAt(int x, int y) const {
    const QPoint local = List()->viewport()->mapFromGlobal(QPoint(x, y));
    // Below the last row ItemAtPos gives -1, which child() turns into null.
    return child(List()->ItemAtPos(TPoint{local.x(), local.y()}, true));
}

QAccessibleInterface* TListBoxAccessible::focusChild() const {
    if (!List()->hasFocus() || List()->Count() == 0) {
        return nullptr;
    }
    return child(List()->Handle().CaretIndex());
}

void TListBoxAccessible::RowsReset() {
    for (const auto& [row, id] : rows_) {
        // This deletes the row object as well, so pointers child() returned earlier must not be
        // used afterwards.
        QAccessible::deleteAccessibleInterface(id);
    }
    rows_.clear();
}
