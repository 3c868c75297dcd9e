#pragma once

#include <QAccessibleWidget>
#include <map>

class TCustomSimpleListBox;

/// What a screen reader sees of a simple list box: a list (or the tree that the control says it
/// is) whose children are its rows, each a TListRowAccessible made when first asked for. As in
/// Qt's own item views, the list is a table of one column, which gives a screen reader the
/// selected row and lets it select another. A hidden list shows no rows.
///
/// A row's interface stands for the row at its number; when rows are inserted or removed, the
/// interfaces from the first changed row on are dropped (through the table's model change), so
/// that none goes on to stand for another row.
class TListBoxAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TListBoxAccessible(TCustomSimpleListBox* list);
    ~TListBoxAccessible() override;

    /// The interface for a list box, for QAccessible::installFactory.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface: one column, one row per row of the list, single selection.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int) const override { return QString(); }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override { return 1; }
    int rowCount() const override { return childCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    /// Selects `row` as a click on it does, with the same notification.
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    /// False: the user cannot leave the list without a selected row either.
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    /// Drops the row interfaces from the first row that changed on.
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    TCustomSimpleListBox* List() const;
    /// The selected row while the list shows its rows, else -1.
    int SelectedRow() const;
    void ForgetRows(int first);

    mutable std::map<int, QAccessible::Id> rows_;
};
