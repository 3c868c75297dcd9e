// What a screen reader finds in the window: the first tree view's rows with their names,
// states and actions, the names of the views, the editor and the picture, the item image
// buttons, and what it is told while a user opens and closes folders.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "Main/TToolWindow.h"
#include "VMTree/VMTree.h"
#include "itemimage/TVMItemImage.h"
#include "tests/Main/TMainFormFixture.h"
#include "tests/support/TAccessibleEventRecorder.h"

namespace {

class TMainFormAccessibleTest : public TMainFormFixture {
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

TEST_F(TMainFormAccessibleTest, TheTreeExposesItsRowsWithNamesStatesAndActions) {
    MakeForm();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QAccessibleInterface* tree = Tree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->role(), QAccessible::Tree);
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
    EXPECT_EQ(root->role(), QAccessible::TreeItem);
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

TEST_F(TMainFormAccessibleTest, TheViewsTheEditorAndThePictureHaveNames) {
    MakeForm();
    struct TCase {
        QWidget* Widget;
        const char* Name;
    };
    const TCase cases[] = {
        {form->Panel1->VMTreeView1, "Дерево папок"}, {form->VMTreeView3, "Дерево папок 1"},
        {form->VMTreeView2, "Дерево папок 2"},       {form->pnDataView->Memo1, "Текст записи"},
        {form->pnDataView->Img1, "Картинка записи"},
    };
    for (const TCase& c : cases) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(c.Widget);
        ASSERT_NE(control, nullptr) << c.Name;
        EXPECT_EQ(control->text(QAccessible::Name), QString::fromUtf8(c.Name));
    }
    // Each tool window's tree is the one its popup item names.
    EXPECT_EQ(form->miTree1->text(), QString::fromUtf8("Дерево папок 1"));
    EXPECT_EQ(form->VMTreeView3->parentWidget(), form->tbTree1);
}

TEST_F(TMainFormAccessibleTest, TheHiddenToolWindowsTreesShowNoRowsUntilShown) {
    MakeForm();
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(form->VMTreeView2);
    ASSERT_FALSE(form->tbTree2->isVisible());
    EXPECT_EQ(tree->childCount(), 0);
    EXPECT_TRUE(tree->state().invisible);
    form->miTree2Click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->tbTree2));
    EXPECT_EQ(tree->childCount(), 5);
    EXPECT_EQ(tree->child(4)->text(QAccessible::Name), QString::fromUtf8("Удаленные, 12, закрыта"));
}

TEST_F(TMainFormAccessibleTest, AReaderHearsAFolderOpenAndCloseAndTheRowsBelowIt) {
    MakeForm();
    QAccessibleInterface* tree = Tree();
    TAccessibleEventRecorder recorder;
    // The user walks down to the trash with the keyboard and opens it with Enter, then goes
    // into "Folder in Trash", opens it, and closes the trash again.
    const auto key = [&](Qt::Key k) { QTest::keyClick(form->Panel1->VMTreeView1, k); };
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_Down);
    }
    recorder.Clear();
    key(Qt::Key_Return);
    std::vector<QString> named;
    for (const auto& event : recorder.Of(QAccessible::NameChanged)) {
        named.push_back(event.Name);
    }
    // The row's new name, then the count label the window writes.
    EXPECT_EQ(named, (std::vector<QString>{QString::fromUtf8("Удаленные, 12, открыта"),
                                           QString::fromUtf8("10 объектов")}));
    EXPECT_EQ(recorder.Of(QAccessible::ObjectCreated).size(), 5u);

    recorder.Clear();
    key(Qt::Key_Down);
    const auto focus = recorder.Of(QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().Name, QString::fromUtf8("Folder in Trash, 7, закрыта"));
    EXPECT_EQ(tree->child(focus.back().Child)->text(QAccessible::Description),
              QString::fromUtf8("уровень 3"));
    key(Qt::Key_Return);
    EXPECT_EQ(tree->child(6)->text(QAccessible::Description), QString::fromUtf8("уровень 4"));

    recorder.Clear();
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    // All eight rows below the trash go, the sub-folder's three with them.
    EXPECT_EQ(recorder.Of(QAccessible::ObjectDestroyed).size(), 8u);
    EXPECT_EQ(tree->child(4)->text(QAccessible::Name), QString::fromUtf8("Удаленные, 12, закрыта"));
    EXPECT_EQ(tree->childCount(), 5);
    EXPECT_EQ(form->Panel1->lbItemCount->text(), QString::fromUtf8("5 объектов"));
}

TEST_F(TMainFormAccessibleTest, TheReadersFocusEndsOnTheSelectedRowWhenTheTreeTakesTheKeyboard) {
    MakeForm();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->pnDataView->Memo1->setFocus();
    TAccessibleEventRecorder recorder;
    form->Panel1->VMTreeView1->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto focus = recorder.Of(QAccessible::Focus);
        return !focus.empty() && focus.back().Child >= 0;
    }));
    const auto focus = recorder.Of(QAccessible::Focus);
    // The tree first, as Qt tells it, then its row, where the reader stays.
    EXPECT_EQ(focus.front().Child, -1);
    EXPECT_EQ(focus.back().Child, form->Panel1->VMTreeView1->ItemIndex());
    EXPECT_EQ(focus.back().Name, "Vestamoor, 4");
}

TEST_F(TMainFormAccessibleTest, TheItemImageButtonsAreNamedButtonsThatPressClicks) {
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
