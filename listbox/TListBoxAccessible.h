#pragma once

#include <QAccessibleWidget>
#include <map>

class TCustomSimpleListBox;

/// What a screen reader sees of a simple list box: a list whose children are its rows, each a
/// TListRowAccessible, made when first asked for and dropped when the rows are rebuilt.
class TListBoxAccessible : public QAccessibleWidget {
public:
    explicit TListBoxAccessible(TCustomSimpleListBox* list);
    ~TListBoxAccessible() override;

    /// The interface for a list box, for QAccessible::installFactory.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    /// Forgets the row interfaces: the rows they stood for are gone.
    void RowsReset();

private:
    TCustomSimpleListBox* List() const;

    mutable std::map<int, QAccessible::Id> rows_;
};
