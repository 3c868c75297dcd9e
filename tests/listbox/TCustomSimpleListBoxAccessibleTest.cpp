// What a screen reader finds in a plain list box: a list of list items named by their numbers,
// whose rebuilt rows are new objects to it.

#include <QAccessible>

#include "tests/listbox/TListBoxFixture.h"
#include "tests/support/TAccessibleEventRecorder.h"

namespace {

class TCustomSimpleListBoxAccessibleTest : public TListBoxFixture {
protected:
    QAccessibleInterface* List() { return QAccessible::queryAccessibleInterface(&list); }
};

TEST_F(TCustomSimpleListBoxAccessibleTest, IsAListOfItemsNamedByTheirNumbers) {
    list.SetCount(3);
    QAccessibleInterface* accessible = List();
    EXPECT_EQ(accessible->role(), QAccessible::List);
    ASSERT_EQ(accessible->childCount(), 3);
    for (int row = 0; row < 3; ++row) {
        QAccessibleInterface* item = accessible->child(row);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), QString::number(row));
        EXPECT_TRUE(item->text(QAccessible::Description).isEmpty());
    }
    EXPECT_EQ(accessible->tableInterface()->selectedRows(), QList<int>{0});
}

TEST_F(TCustomSimpleListBoxAccessibleTest, WritingCountTellsAReaderThatEveryRowIsNew) {
    list.SetCount(3);
    // Compared by their ids: a new object may take the memory of the one it replaces.
    const QAccessible::Id before = QAccessible::uniqueId(List()->child(1));
    TAccessibleEventRecorder recorder;
    list.SetCount(4);
    const auto reset = recorder.Of(QAccessible::TableModelChanged);
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(reset[0].ModelChange, QAccessibleTableModelChangeEvent::ModelReset);
    EXPECT_EQ(recorder.Of(QAccessible::ObjectReorder).size(), 1u);
    EXPECT_NE(QAccessible::uniqueId(List()->child(1)), before);
    EXPECT_EQ(List()->childCount(), 4);
}

}  // namespace
