// What a screen reader finds in the window: the first tree view's rows with their names,
// states and actions, and the names of the item image buttons.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "VMTree/VMTree.h"
#include "itemimage/TVMItemImage.h"
#include "tests/Main/TMainFormFixture.h"

namespace {

class MainFormAccessibleTest : public TMainFormFixture {
protected:
    QAccessibleInterface* Tree() {
        return QAccessible::queryAccessibleInterface(form->Panel1->VMTreeView1);
    }
    std::vector<QString> RowNames() {
        std::vector<QString> names;
        QAccessibleInterface* tree = Tree();
        for (int i = 0; i < tree->childCount(); ++i) {
            names.push_back(tree->child(i)->text(QAccessible::Name));
        }
        return names;
    }
};

TEST_F(MainFormAccessibleTest, TheTreeExposesItsRowsWithNamesStatesAndActions) {
    MakeForm();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QAccessibleInterface* tree = Tree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->role(), QAccessible::List);
    // The window's own interface leads to the tree.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(tree->parent()->object(), form->Panel1);

    EXPECT_EQ(tree->childCount(), 5);
    EXPECT_EQ(RowNames(), (std::vector<QString>{
                              "Vestamoor, 4",
                              QString::fromUtf8("Результат поиска, 8, закрыта"),
                              QString::fromUtf8("Принтер, 4, закрыта"),
                              "Clipboard, 4, закрыта",
                              QString::fromUtf8("Удаленные, 12, закрыта"),
                          }));
    QAccessibleInterface* root = tree->child(0);
    EXPECT_EQ(root->role(), QAccessible::ListItem);
    EXPECT_EQ(root->parent(), tree);
    EXPECT_EQ(tree->indexOfChild(tree->child(3)), 3);
    EXPECT_TRUE(root->state().selected);
    EXPECT_TRUE(root->state().focused);
    EXPECT_FALSE(root->state().expandable);
    EXPECT_EQ(tree->focusChild(), root);
    QAccessibleInterface* trash = tree->child(4);
    EXPECT_FALSE(trash->state().selected);
    EXPECT_TRUE(trash->state().expandable);
    EXPECT_TRUE(trash->state().collapsed);
    // The row under a point of the screen.
    EXPECT_EQ(tree->childAt(trash->rect().center().x(), trash->rect().center().y()), trash);

    // "press" selects the row as a click does: the window shows the trash.
    QAccessibleActionInterface* actions = trash->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form->Panel1->VMTreeView1->ItemIndex(), 4);
    EXPECT_TRUE(trash->state().selected);
    EXPECT_FALSE(root->state().selected);
    EXPECT_EQ(form->CurrentItem, form->StoreRoot->Trash());
    EXPECT_EQ(form->pnDataView->Memo1->toPlainText(), QString::fromUtf8("Удаленные"));

    // "toggle" opens the folder as a choice does; its rows follow, and the count label too.
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(tree->childCount(), 10);
    EXPECT_TRUE(tree->child(4)->state().expanded);
    EXPECT_EQ(tree->child(4)->text(QAccessible::Name), QString::fromUtf8("Удаленные, 12, открыта"));
    EXPECT_EQ(tree->child(5)->text(QAccessible::Name),
              QString::fromUtf8("Folder in Trash, 7, закрыта"));
    EXPECT_EQ(tree->child(6)->text(QAccessible::Name), "grt wgtrgr ewfew");
    EXPECT_EQ(form->Panel1->lbItemCount->text(), QString::fromUtf8("10 объектов"));
}

TEST_F(MainFormAccessibleTest, TheItemImageButtonsAreNamedButtonsThatPressClicks) {
    MakeForm();
    struct TCase {
        TVMItemImage* Button;
        const char* Name;
    };
    const TCase cases[] = {
        {form->Panel1->btGoSearch, "Результат поиска"}, {form->Panel1->btGoPrinter, "Принтер"},
        {form->Panel1->btGoClipboard, "Clipboard"},     {form->Panel1->btGoTrash, "Удаленные"},
        {form->pnDataView->VMItemImage, "Vestamoor"},
    };
    for (const TCase& c : cases) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(c.Button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_EQ(button->text(QAccessible::Name), QString::fromUtf8(c.Name));
    }
    // Pressing the trash button goes to the trash, as a click does.
    QAccessible::queryAccessibleInterface(form->Panel1->btGoTrash)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form->Panel1->VMTreeView1->SelectedItem(), form->StoreRoot->Trash());
    EXPECT_TRUE(form->Panel1->VMTreeView1->IsExpanded(form->Panel1->VMTreeView1->ItemIndex()));
}

}  // namespace
