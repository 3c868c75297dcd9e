/*
 * Answers a screen reader's queries about one row by asking the list box anew on each call,
 * holding only a guarded pointer and a row number. Queries about the row's content pass through
 * isValid first, so a destroyed list or a vanished row gives empty answers. Actions go back into
 * the list box through SelectRowAsUser.
 */
#include "listbox/TListRowAccessible.h"

#include <QWidget>
#include <QWindow>

#include "listbox/TCustomSimpleListBox.h"

TListRowAccessible::TListRowAccessible(TCustomSimpleListBox* list, int row)
    : list_(list), row_(row) {}

bool TListRowAccessible::isValid() const {
    // The pointer turns null when the list is destroyed, and the count can shrink: with 5 rows
    // left, row 5 is invalid.
    return list_ != nullptr && row_ >= 0 && row_ < list_->Count();
}

QWindow* TListRowAccessible::window() const {
    return list_ != nullptr ? list_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TListRowAccessible::parent() const {
    return list_ != nullptr ? QAccessible::queryAccessibleInterface(list_.data()) : nullptr;
}

QString TListRowAccessible::text(QAccessible::Text t) const {
    if (!isValid()) {
        return QString();
    }
    if (t == QAccessible::Name) {
        return list_->RowAccessibleName(row_);
    }
    if (t == QAccessible::Description) {
        return list_->RowAccessibleDescription(row_);
    }
    return QString();
}

QRect TListRowAccessible::rect() const {
    if (!isValid()) {
        return QRect();
    }
    const QRect row = list_->ItemRect(row_).ToQRect();
    // ItemRect is relative to the viewport, so only the corner needs mapping to the screen; the
    // size stays the same.
    return QRect(list_->viewport()->mapToGlobal(row.topLeft()), row.size());
}

QAccessible::Role TListRowAccessible::role() const {
    return list_ != nullptr ? list_->RowAccessibleRole() : QAccessible::ListItem;
}

QAccessible::State TListRowAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.focusable = true;
    state.selected = list_->ItemIndex() == row_;
    // Focus follows the caret, not the selection: clearing the selection leaves the caret in
    // place, so a row can be focused without being selected.
    state.focused = list_->hasFocus() && list_->Handle().CaretIndex() == row_;
    const QRect visible = list_->viewport()->rect();
    if (!list_->isVisible() || !visible.intersects(list_->ItemRect(row_).ToQRect())) {
        state.invisible = true;
        state.offscreen = true;
    }
    // Runs last, so the list box's own states are added after the general ones.
    list_->RowAccessibleState(row_, state);
    return state;
}

void* TListRowAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface) {
        // Each base has its own address within the object, so the cast must come before the
        // conversion to void*.
        return static_cast<QAccessibleActionInterface*>(this);
    }
    if (type == QAccessible::TableCellInterface) {
        return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
}

bool TListRowAccessible::isSelected() const {
    return isValid() && list_->ItemIndex() == row_;
}

QStringList TListRowAccessible::actionNames() const {
    return {pressAction(), toggleAction(), setFocusAction()};
}

void TListRowAccessible::doAction(const QString& actionName) {
    if (!isValid()) {
        return;
    }
    if (actionName == pressAction()) {
        list_->SelectRowAsUser(row_);
    } else if (actionName == toggleAction()) {
        list_->SelectRowAsUser(row_);
        list_->DoChoice(row_);
    } else if (actionName == setFocusAction()) {
        list_->setFocus(Qt::OtherFocusReason);
        list_->SelectRowAsUser(row_);
    }
}
