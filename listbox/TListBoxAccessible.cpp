#include "listbox/TListBoxAccessible.h"

#include <algorithm>

#include "listbox/TCustomSimpleListBox.h"
#include "listbox/TListRowAccessible.h"

TListBoxAccessible::TListBoxAccessible(TCustomSimpleListBox* list)
    : QAccessibleWidget(list, QAccessible::List) {}

TListBoxAccessible::~TListBoxAccessible() {
    ForgetRows(0);
}

QAccessibleInterface* TListBoxAccessible::Factory(const QString& /*className*/, QObject* object) {
    auto* list = qobject_cast<TCustomSimpleListBox*>(object);
    return list != nullptr ? new TListBoxAccessible(list) : nullptr;
}

TCustomSimpleListBox* TListBoxAccessible::List() const {
    return static_cast<TCustomSimpleListBox*>(widget());
}

QAccessible::Role TListBoxAccessible::role() const {
    return List()->AccessibleRole();
}

int TListBoxAccessible::childCount() const {
    // A list that is not on the screen, such as that of a hidden tool window, has nothing to
    // read; its rows come back with the list.
    return List()->isVisible() ? List()->Count() : 0;
}

QAccessibleInterface* TListBoxAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    // Qt keeps the interfaces it hands out; each row gets one and keeps it until the rows from
    // it on change.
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
    return row != nullptr && row->parent() == this && row->Row() < childCount() ? row->Row() : -1;
}

QAccessibleInterface* TListBoxAccessible::childAt(int x, int y) const {
    const QPoint local = List()->viewport()->mapFromGlobal(QPoint(x, y));
    // Below the last row ItemAtPos gives -1, which child() turns into null.
    return child(List()->ItemAtPos(TPoint{local.x(), local.y()}, true));
}

QAccessibleInterface* TListBoxAccessible::focusChild() const {
    if (!List()->hasFocus() || childCount() == 0) {
        return nullptr;
    }
    return child(List()->Handle().CaretIndex());
}

void* TListBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

// The table.

int TListBoxAccessible::SelectedRow() const {
    return childCount() > 0 ? List()->ItemIndex() : -1;
}

QAccessibleInterface* TListBoxAccessible::cellAt(int row, int column) const {
    return column == 0 ? child(row) : nullptr;
}

int TListBoxAccessible::selectedCellCount() const {
    return selectedRowCount();
}

QList<QAccessibleInterface*> TListBoxAccessible::selectedCells() const {
    const int row = SelectedRow();
    return row >= 0 ? QList<QAccessibleInterface*>{child(row)} : QList<QAccessibleInterface*>{};
}

int TListBoxAccessible::selectedRowCount() const {
    return SelectedRow() >= 0 ? 1 : 0;
}

QList<int> TListBoxAccessible::selectedRows() const {
    const int row = SelectedRow();
    return row >= 0 ? QList<int>{row} : QList<int>{};
}

bool TListBoxAccessible::isRowSelected(int row) const {
    return row >= 0 && row == SelectedRow();
}

bool TListBoxAccessible::selectRow(int row) {
    if (row < 0 || row >= childCount()) {
        return false;
    }
    List()->SelectRowAsUser(row);
    return true;
}

void TListBoxAccessible::modelChange(QAccessibleTableModelChangeEvent* event) {
    switch (event->modelChangeType()) {
        case QAccessibleTableModelChangeEvent::ModelReset:
            ForgetRows(0);
            break;
        case QAccessibleTableModelChangeEvent::RowsInserted:
        case QAccessibleTableModelChangeEvent::RowsRemoved:
            ForgetRows(std::max(0, event->firstRow()));
            break;
        default:
            break;
    }
}

void TListBoxAccessible::ForgetRows(int first) {
    for (auto it = rows_.lower_bound(first); it != rows_.end();) {
        QAccessible::deleteAccessibleInterface(it->second);
        it = rows_.erase(it);
    }
}
