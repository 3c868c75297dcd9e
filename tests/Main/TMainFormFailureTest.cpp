// The window when its start fails: one error box with the store's message, the window shown with
// the state reached, and every command still usable.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>

#include "VMTree/VMTree.h"
#include "itemimage/TVMItemImage.h"
#include "tests/Main/TMainFormFixture.h"

namespace {

class TMainFormFailureTest : public TMainFormFixture {
protected:
    std::string TrashFile() const { return dir.File("Trash.DAT"); }

    // What every failed start leaves: no root, unbound views, the layout's own texts.
    void ExpectNothingBound() {
        EXPECT_EQ(form->StoreRoot, nullptr);
        EXPECT_EQ(form->Panel1->VMTreeView1->Store(), nullptr);
        EXPECT_EQ(form->VMTreeView2->Store(), nullptr);
        EXPECT_EQ(form->Panel1->VMTreeView1->Count(), 0);
        EXPECT_EQ(form->Panel1->lbItemCount->text(), QString::fromUtf8("10 объектов"));
        EXPECT_TRUE(form->pnDataView->Memo1->toPlainText().isEmpty());
        EXPECT_TRUE(form->isVisible());
    }
};

TEST_F(TMainFormFailureTest, AnUnreadableTrashFileStopsTheStartAtTheRoot) {
    // A whole header whose magic field has a small "f".
    dir.Write("Trash.DAT", "Vestamoor file " + std::string(100, '\0'));
    MakeForm();
    ASSERT_EQ(boxes.Errors().size(), 1u);
    EXPECT_EQ(boxes.Errors()[0], "Invalid VMF file");
    // The box names the file beneath its message.
    EXPECT_EQ(boxes.ErrorDetails()[0].toStdString(), TrashFile());
    ExpectNothingBound();

    // The window's own commands still work, and a failing one reports in the box and goes on.
    emit form->MainMenu1->View1->aboutToShow();
    form->MainMenu1->MOffSceenDrawing->trigger();
    EXPECT_FALSE(form->Panel1->VMTreeView1->OffScreen());
    QTest::mouseClick(form->Panel1->btGoTrash, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(boxes.Errors().size(), 1u);
    QTest::mouseClick(form->pnDataView->VMItemImage, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_EQ(boxes.Errors().size(), 2u);
    EXPECT_EQ(boxes.Errors()[1], "List index out of bounds (-1)");
}

TEST_F(TMainFormFailureTest, ATrashFileHeldByAnotherProgramCannotBeOpened) {
    dir.Write("Trash.DAT", "");
    const int holder = ::open(TrashFile().c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    MakeForm();
    ::close(holder);
    ASSERT_EQ(boxes.Errors().size(), 1u);
    EXPECT_EQ(boxes.Errors()[0].toStdString(), "Cannot open file " + TrashFile());
    // The message names the file already; the box does not name it a second time beneath.
    EXPECT_EQ(boxes.ErrorDetails()[0], QString());
    ExpectNothingBound();
}

// A FIFO where the trash file belongs stops the start with a box that says what it is; before,
// it was taken for no trash at all. It must not wait for a writer at the FIFO's other end.
TEST_F(TMainFormFailureTest, AFifoInPlaceOfTheTrashFileIsReported) {
    ASSERT_EQ(::mkfifo(TrashFile().c_str(), 0600), 0);
    MakeForm();
    ASSERT_EQ(boxes.Errors().size(), 1u);
    EXPECT_EQ(boxes.Errors()[0].toStdString(),
              "Cannot open file " + TrashFile() + ": a FIFO, not a regular file");
    EXPECT_EQ(boxes.ErrorDetails()[0], QString());
    ExpectNothingBound();
}

TEST_F(TMainFormFailureTest, ADamagedStoreFileAmongOthersIsNamedBeneathTheMessage) {
    WriteStoreFile("a.VMF", "First");
    std::filesystem::create_directories(DataFolder());
    dir.Write("VMFDATA/b.VMF", std::string(80, 'x') + std::string(40, '\0'));
    WriteStoreFile("c.VMF", "Third");
    MakeForm();
    ASSERT_EQ(boxes.Errors().size(), 1u);
    EXPECT_EQ(boxes.Errors()[0], "Invalid VMF file");
    EXPECT_EQ(boxes.ErrorDetails()[0].toStdString(), DataFolder() + "/b.VMF");
}

}  // namespace
