// The window as a desktop user meets it: the keyboard focus, the menus' font, the picture
// panel's scroll bars, the toolbars' hover after a popup, the panes when the window narrows and
// a store file opened from the file manager.

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <QScrollArea>

#include "Main/StoreFileSelection.h"
#include "Main/TRightPane.h"
#include "Main/TScrollBox.h"
#include "Main/TToolWindow.h"
#include "VMTree/VMTree.h"
#include "tests/Main/TMainFormFixture.h"
#include "tests/support/SampleTrees.h"

namespace {

class TMainFormDesktopTest : public TMainFormFixture {
protected:
    /// The button as it is painted now, without its glyph.
    static QImage Lit(QToolButton* button) {
        const QIcon icon = button->icon();
        button->setIcon(QIcon());
        const QImage image = button->grab().toImage();
        button->setIcon(icon);
        return image;
    }

    TMainForm& MakeActiveForm() {
        MakeForm();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
};

TEST_F(TMainFormDesktopTest, TheFocusStartsInTheTreeAndTabSkipsTheToolbarButtons) {
    MakeActiveForm();
    EXPECT_EQ(QApplication::focusWidget(), form->Panel1->VMTreeView1);
    for (QToolButton* button : form->findChildren<QToolButton*>()) {
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
    }
    std::vector<QWidget*> walked;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(walked,
              (std::vector<QWidget*>{form->pnDataView->cbWordWrap, form->pnDataView->Memo1,
                                     form->Panel1->VMTreeView1, form->pnDataView->cbWordWrap}));
}

TEST_F(TMainFormDesktopTest, TheMenusDropDownInTheWindowsFont) {
    MakeForm();
    const QFont font = form->font();
    ASSERT_EQ(font.pixelSize(), 11);
    EXPECT_EQ(form->MainMenu1->font(), font);
    TMainMenu* m = form->MainMenu1;
    for (QMenu* menu : {m->File1, m->Edit1, m->View1, m->Help1, m->Label4, m->Arrange1}) {
        EXPECT_EQ(menu->font(), font) << menu->title().toStdString();
    }
    std::unique_ptr<QMenu> popup(form->createPopupMenu());
    EXPECT_EQ(popup->font(), font);
}

TEST_F(TMainFormDesktopTest, AMissingPictureAfterAPictureLeavesNothingToScroll) {
    MakeForm();
    QImage big(900, 500, QImage::Format_RGB32);
    big.fill(qRgb(40, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(big.save(&buffer, "bmp"));
    const std::string file = dir.Write("big.bmp", bytes.toStdString());
    TVMNote* picture = AddNote(root->Clipboard(), "img " + file);
    TVMNote* missing = AddNote(root->Clipboard(), "img " + dir.File("gone.bmp"));
    QScrollArea* box = form->pnDataView->ScrollBox1;

    form->CurrentItem = picture;
    form->ShowCurrentItem();
    QApplication::processEvents();
    EXPECT_GT(box->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(box->horizontalScrollBar()->isVisible());

    form->CurrentItem = missing;
    form->ShowCurrentItem();
    QApplication::processEvents();
    EXPECT_FALSE(Shown(form->pnDataView->Img1));
    EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(box->verticalScrollBar()->isVisible());

    // The picture comes back with its scroll bars.
    form->CurrentItem = picture;
    form->ShowCurrentItem();
    QApplication::processEvents();
    EXPECT_GT(box->horizontalScrollBar()->maximum(), 0);
}

TEST_F(TMainFormDesktopTest, AToolbarButtonLosesItsHoverWhenThePopupClosesAwayFromIt) {
    MakeActiveForm();
    QToolButton* button = form->Toolbars.tbFolder;
    const QPoint centre = button->rect().center();
    QTest::mouseMove(button, centre);
    ASSERT_TRUE(button->underMouse());

    // A right click on the button opens the toolbar popup; an item far from the button is
    // chosen, and the pointer goes on to the tree.
    QContextMenuEvent click(QContextMenuEvent::Mouse, centre, button->mapToGlobal(centre));
    QApplication::sendEvent(button, &click);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    // The popup has the pointer now: the button under it is no longer lit, also when the
    // window system tells nothing of the pointer until the popup has closed.
    EXPECT_FALSE(button->underMouse());
    EXPECT_EQ(Lit(button), Lit(form->Toolbars.tbE));
    QTest::mouseMove(popup, popup->actionGeometry(form->miTree2).center());
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(form->miTree2).center());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(button->underMouse());
    QTest::mouseMove(form->Panel1->VMTreeView1->viewport(), QPoint(60, 40));
    QApplication::processEvents();
    EXPECT_FALSE(button->underMouse());
    EXPECT_TRUE(form->tbTree2->isVisible());
    // Back on the button, it lights up again.
    QTest::mouseMove(button, centre);
    EXPECT_TRUE(button->underMouse());
}

TEST_F(TMainFormDesktopTest, TheLeftPaneKeepsItsWidthAndTheRightPaneGivesWay) {
    MakeForm();
    ASSERT_EQ(form->Panel1->width(), 273);
    for (const int width : {600, 400, 300, 290, 280, 200, 100}) {
        form->resize(width, 472);
        QApplication::processEvents();
        EXPECT_EQ(form->Panel1->width(), 273) << width;
        EXPECT_EQ(form->pnDataView->width(),
                  std::max(0, form->Splitter1->width() - 273 - form->Splitter1->handleWidth()))
            << width;
    }
    // The user may still narrow the left pane with the splitter; then the window may narrow
    // further too.
    form->resize(640, 472);
    form->Splitter1->setSizes({100, 535});
    QApplication::processEvents();
    form->resize(200, 472);
    QApplication::processEvents();
    EXPECT_EQ(form->Panel1->width(), 100);
}

TEST_F(TMainFormDesktopTest, AStoreFileOpenedByNameShowsItsFolderSelected) {
    WriteStoreFile("Home.VMF", "Home", {"Roof"});
    WriteStoreFile("Work.VMF", "Work", {"Plan", "Report"});
    MakeForm();
    SelectStoreFile(*form, DataFolder() + "/Work.VMF");
    const auto* file = dynamic_cast<TVestamoorFile*>(form->Panel1->VMTreeView1->SelectedItem());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->FileName(), DataFolder() + "/Work.VMF");
    // The window shows it as after a click on its row, the other store file beside it.
    EXPECT_EQ(form->CurrentItem, file);
    EXPECT_EQ(form->pnDataView->Memo1->toPlainText(), "Work");
    EXPECT_TRUE(Shown(form->pnDataView->pnFolder));
    EXPECT_EQ(form->pnDataView->lbTotalNoteCount->text(), "2");
    EXPECT_NE(RowOf("Home"), -1);

    // A name that no row shows leaves the selection where it is.
    SelectStoreFile(*form, DataFolder() + "/work.vmf");
    EXPECT_EQ(form->Panel1->VMTreeView1->SelectedItem(), file);
}

}  // namespace
