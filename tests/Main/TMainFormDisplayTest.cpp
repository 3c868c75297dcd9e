// What the right pane shows for the selected item, the row count, the go-to buttons and the
// item icon's text box.

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "VM/VMTitles.h"
#include "VMTree/VMTree.h"
#include "fuzz/generators/HostilePictures.h"
#include "itemimage/TVMItemImage.h"
#include "tests/Main/TMainFormFixture.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TLogRecorder.h"
#include "tests/support/TPeakMemory.h"

namespace {

QByteArray Encode(const QImage& image, const char* format) {
    const QByteArray bytes = PictureBytes(image, format, 95);
    EXPECT_FALSE(bytes.isEmpty()) << format;
    return bytes;
}

QByteArray Bytes(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QImage Flat(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class TMainFormDisplayTest : public TMainFormFixture {
protected:
    // Shows `item` the way a selection in the first tree view does, at once.
    void Show(TVMNote* item) {
        form->CurrentItem = item;
        form->ShowCurrentItem();
    }

    // A picture file in the test's folder, and the title of a note that names it.
    std::string PictureNote(const std::string& name, const QByteArray& bytes) {
        return "img " + dir.Write(name, bytes.toStdString());
    }

    QImage Picture() const { return form->pnDataView->Img1->pixmap().toImage(); }

    QString Memo() const { return form->pnDataView->Memo1->toPlainText(); }

    // Runs the event loop until the picture delay has ended, which stops its timer; false when
    // it is still running after five seconds, far beyond its 250 ms on any loaded machine.
    bool DelayEnds() const {
        return QTest::qWaitFor([this] { return !form->ChangeItemTimer->isActive(); });
    }
};

TEST_F(TMainFormDisplayTest, EachKindOfItemShowsItsOwnPanels) {
    WriteStoreFile("f.VMF", "File folder", {"a", "b", "c"});
    MakeForm();
    TVMFolder* file = root->Folders(0);
    TVMFolder* sub = AddFolder(file, "Sub\r\nmore", At(2001, 2, 3, 4, 5, 6));
    AddNote(sub, "x");
    TVMNote* note = AddNote(file, "Line one\r\nline two", At(1999, 12, 31, 23, 59, 59));
    struct TCase {
        TVMNote* Item;
        const char* Memo;
        const char* Count;  // nullptr: no folder panel
        bool Info;
    };
    const TCase cases[] = {
        {root.get(), "Vestamoor", nullptr, true},
        {file, "File folder", "6", false},
        {root->Trash(), "Удаленные", "12", false},
        {root->SearchResult(), "Результат поиска", "8", false},
        {root->Printer(), "Принтер\n\nЭтот объект заготовлен для следующих версий программы", "4",
         false},
        {root->Clipboard(), "Clipboard\n\nЭтот объект заготовлен для следующих версий программы",
         "4", false},
        {sub, "Sub\nmore", "1", false},
        {note, "Line one\nline two", nullptr, false},
    };
    for (const TCase& c : cases) {
        Show(c.Item);
        SCOPED_TRACE(c.Memo);
        EXPECT_EQ(Memo(), QString::fromUtf8(c.Memo));
        EXPECT_EQ(Shown(form->pnDataView->pnFolder), c.Count != nullptr);
        if (c.Count != nullptr) {
            EXPECT_EQ(form->pnDataView->lbTotalNoteCount->text(), QString::fromUtf8(c.Count));
        }
        EXPECT_EQ(Shown(form->pnDataView->pnVMinfo), c.Info);
        EXPECT_FALSE(Shown(form->pnDataView->pnImage));
    }
    Show(sub);
    EXPECT_EQ(form->pnDataView->Label1->text(), "03.02.2001  04:05");
    // A note leaves the count of the folder shown before it in place.
    Show(note);
    EXPECT_EQ(form->pnDataView->Label1->text(), "31.12.1999  23:59");
    EXPECT_EQ(form->pnDataView->lbTotalNoteCount->text(), "1");
}

TEST_F(TMainFormDisplayTest, PictureNotesAreTitlesBeginningWithLowerCaseImg) {
    MakeForm();
    TVMFolder* clipboard = root->Clipboard();
    const std::string bmp = PictureNote("a.bmp", Encode(Flat({3, 2}, qRgb(10, 200, 30)), "bmp"));

    // "img" alone names the empty file name, which does not exist.
    Show(AddNote(clipboard, "img"));
    EXPECT_EQ(Memo(), "img\nError: File not Found");
    EXPECT_TRUE(Shown(form->pnDataView->pnImage));
    EXPECT_FALSE(Shown(form->pnDataView->Img1));

    // Upper case is not a picture note.
    Show(AddNote(clipboard, "IMG" + bmp.substr(3)));
    EXPECT_FALSE(Shown(form->pnDataView->pnImage));

    // The file name comes from the first line; the editor shows the whole text.
    Show(AddNote(clipboard, bmp + "\r\nabout the picture"));
    EXPECT_TRUE(Shown(form->pnDataView->pnImage));
    EXPECT_TRUE(Shown(form->pnDataView->Img1));
    EXPECT_EQ(Memo(), QString::fromStdString(bmp + "\nabout the picture"));
    ASSERT_EQ(Picture().size(), QSize(3, 2));
    EXPECT_EQ(Picture().pixel(2, 1) & 0xFFFFFF, 0x0AC81Eu);

    // A folder can be a picture item too: both panels show.
    Show(AddFolder(clipboard, "img x"));
    EXPECT_TRUE(Shown(form->pnDataView->pnFolder));
    EXPECT_TRUE(Shown(form->pnDataView->pnImage));
    EXPECT_EQ(Memo(), "img x\nError: File not Found");
}

// Started from the desktop menu, the window's current folder is the home folder: a picture
// named by a relative name beside the store file must show all the same.
TEST_F(TMainFormDisplayTest, APictureBesideItsStoreFileShowsFromAnyCurrentFolder) {
    WriteStoreFile("Work.VMF", "Work", {"img python.bmp"});
    dir.Write("VMFDATA/python.bmp", Encode(Flat({4, 3}, qRgb(200, 10, 30)), "bmp").toStdString());
    TTempDir elsewhere;
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.Path());
    MakeForm();
    Show(root->Folders(0)->Notes(0));
    std::filesystem::current_path(old);
    EXPECT_EQ(Memo(), "img python.bmp");
    EXPECT_TRUE(Shown(form->pnDataView->Img1));
    ASSERT_EQ(Picture().size(), QSize(4, 3));
    EXPECT_EQ(Picture().pixel(3, 2) & 0xFFFFFF, 0xC80A1Eu);
}

TEST_F(TMainFormDisplayTest, PicturesShowByExtensionAndFailuresKeepThePreviousOne) {
    MakeForm();
    TVMFolder* clipboard = root->Clipboard();
    const struct {
        const char* name;
        const char* format;
        QRgb colour;
    } pictures[] = {
        {"p.JPG", "jpg", qRgb(200, 30, 40)},
        {"p.bmp", "bmp", qRgb(1, 2, 250)},
        {"p.ico", "ico", qRgb(0, 160, 0)},
    };
    for (const auto& p : pictures) {
        Show(AddNote(clipboard, PictureNote(p.name, Encode(Flat({16, 16}, p.colour), p.format))));
        SCOPED_TRACE(p.name);
        ASSERT_EQ(Picture().size(), QSize(16, 16));
        EXPECT_EQ(form->pnDataView->Img1->size(), QSize(16, 16));
        const QRgb shown = Picture().pixel(8, 8);
        EXPECT_NEAR(qRed(shown), qRed(p.colour), 6);
        EXPECT_NEAR(qGreen(shown), qGreen(p.colour), 6);
        EXPECT_NEAR(qBlue(shown), qBlue(p.colour), 6);
    }

    // Files that cannot be shown, or that would cost more than a picture may, leave the icon
    // picture in place, with no message.
    QByteArray huge = Encode(Flat({16, 16}, qRgb(5, 5, 5)), "jpg");
    const qsizetype sof = huge.indexOf("\xFF\xC0");
    huge[sof + 5] = char(0xEA), huge[sof + 6] = char(0x60), huge[sof + 7] = char(0xEA),
               huge[sof + 8] = char(0x60);  // 60000 x 60000
    const std::string failing[] = {
        PictureNote("p.gif", Encode(Flat({4, 4}, qRgb(1, 1, 1)), "png")),
        PictureNote("damaged.jpg", QByteArray("\xFF\xD8\xFF\x00 not a picture", 19)),
        PictureNote("huge.jpeg", huge),
        PictureNote("many-scans.jpg", Bytes(ProgressiveJpegWithEmptyScans(4096, 4096, 2000))),
        PictureNote("many-coefficients.jpg", Bytes(ProgressiveColourJpeg(8192, 8192))),
    };
    const TLogRecorder log("vestamoor.picture");
    for (const std::string& title : failing) {
        const std::size_t logged = log.Messages().size();
        Show(AddNote(clipboard, title));
        EXPECT_TRUE(Shown(form->pnDataView->pnImage)) << title;
        EXPECT_TRUE(Shown(form->pnDataView->Img1)) << title;
        EXPECT_EQ(Picture().size(), QSize(16, 16)) << title;
        EXPECT_EQ(Memo(), QString::fromStdString(title));
        // The reason goes to the picture log, for whoever asks why the picture does not show,
        // after what the decoder warned of on its way.
        ASSERT_GT(log.Messages().size(), logged) << title;
        EXPECT_TRUE(log.Messages().back().startsWith(
            QStringLiteral("Cannot show %1 - ").arg(QString::fromStdString(title.substr(4)))))
            << log.Messages().back().toStdString();
    }
    EXPECT_TRUE(boxes.Errors().empty());
}

// The decoded picture goes to the screen as it is: showing it costs one decoded image, not a
// copy for the screen beside it. Measured in a fresh process of its own, so that nothing freed
// earlier is reused.
TEST_F(TMainFormDisplayTest, AHugePictureIsShownWithoutACopy) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    MakeForm();
    TVMNote* note =
        AddNote(root->Clipboard(), PictureNote("huge.ico", Bytes(IconHoldingBlankPng(4000, 4000))));
    const std::int64_t imageBytes = 4000LL * 4000 * 4;
    EXPECT_EXIT(
        {
            const TPeakMemory peak;
            Show(note);
            const std::int64_t rise = peak.RiseBytes();
            const QSize shown = form->pnDataView->Img1->pixmap().size();
            std::fprintf(stderr, "%dx%d, memory rose by %lld bytes\n", shown.width(),
                         shown.height(), static_cast<long long>(rise));
            // The measuring process ends here, leaving what it made for the system to take.
            std::_Exit(shown == QSize(4000, 4000) && rise < imageBytes * 5 / 4 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(TMainFormDisplayTest, PictureNotesWaitForTheDelayWhileTheTimerIsOn) {
    MakeForm();
    TVMFolder* clipboard = root->Clipboard();
    const std::string bmp = PictureNote("a.bmp", Encode(Flat({5, 5}, qRgb(9, 9, 9)), "bmp"));
    AddNote(clipboard, bmp);
    TVMTreeView* view = form->Panel1->VMTreeView1;
    ClickRow(view, RowOf(ClipboardTitle));  // expands the clipboard folder
    const int pictureRow = RowOf(bmp);
    const int plainRow = RowOf("j45tgrt");
    ASSERT_GT(pictureRow, 0);

    ClickRow(view, pictureRow);
    EXPECT_TRUE(form->ChangeItemTimer->isActive());
    EXPECT_EQ(form->ChangeItemTimer->interval(), 250);
    EXPECT_EQ(Memo(), "Clipboard\n\nЭтот объект заготовлен для следующих версий программы");

    // A plain note chosen within the delay shows at once; when the delay ends it is shown again
    // and no picture is loaded.
    ClickRow(view, plainRow);
    EXPECT_EQ(Memo(), "j45tgrt");
    EXPECT_TRUE(form->ChangeItemTimer->isActive());
    EXPECT_TRUE(DelayEnds());
    EXPECT_EQ(Memo(), "j45tgrt");
    EXPECT_FALSE(Shown(form->pnDataView->pnImage));
    EXPECT_TRUE(form->pnDataView->Img1->pixmap().isNull());

    // A picture note alone is shown when the delay ends.
    ClickRow(view, pictureRow);
    EXPECT_TRUE(DelayEnds());
    EXPECT_EQ(Memo(), QString::fromStdString(bmp));
    EXPECT_EQ(Picture().size(), QSize(5, 5));

    // Without the timer a picture note shows at once.
    form->MainMenu1->MSelectItemTimer->trigger();
    ClickRow(view, plainRow);
    ClickRow(view, pictureRow);
    EXPECT_FALSE(form->ChangeItemTimer->isActive());
    EXPECT_EQ(Memo(), QString::fromStdString(bmp));
}

TEST_F(TMainFormDisplayTest, ChoosingAFolderWritesTheNewRowCount) {
    MakeForm();
    ClickRow(form->Panel1->VMTreeView1, RowOf(TrashTitle));
    EXPECT_EQ(form->Panel1->VMTreeView1->Count(), 10);
    EXPECT_EQ(form->Panel1->lbItemCount->text(), QString::fromUtf8("10 объектов"));
    ClickRow(form->Panel1->VMTreeView1, RowOf("Folder in Trash"));
    EXPECT_EQ(form->Panel1->lbItemCount->text(), QString::fromUtf8("13 объектов"));
    // The other views do not write the count.
    ClickRow(form->VMTreeView2, 4);
    EXPECT_EQ(form->VMTreeView2->Count(), 10);
    EXPECT_EQ(form->Panel1->lbItemCount->text(), QString::fromUtf8("13 объектов"));
}

TEST_F(TMainFormDisplayTest, GoToButtonsExpandTheirFolderByOneLevel) {
    MakeForm();
    TVMTreeView* view = form->Panel1->VMTreeView1;
    ClickRow(view, RowOf(TrashTitle));
    ClickRow(view, RowOf("Folder in Trash"));
    ClickRow(view, RowOf("SubFolder in Trash"));
    ASSERT_EQ(view->Count(), 17);
    TVMNote* shownBefore = form->CurrentItem;

    QTest::mouseClick(form->Panel1->btGoTrash, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(view->ItemIndex(), RowOf(TrashTitle));
    EXPECT_EQ(view->Count(), 10);
    EXPECT_FALSE(view->IsExpanded(RowOf("Folder in Trash")));
    // A go-to changes neither the right pane nor the count label.
    EXPECT_EQ(form->CurrentItem, shownBefore);
    EXPECT_EQ(form->Panel1->lbItemCount->text(), QString::fromUtf8("17 объектов"));
    EXPECT_EQ(view->UpdateCount(), 0);

    const struct {
        TVMItemImage* button;
        std::string_view title;
    } buttons[] = {{form->Panel1->btGoSearch, SearchResultTitle},
                   {form->Panel1->btGoPrinter, PrinterTitle},
                   {form->Panel1->btGoClipboard, ClipboardTitle}};
    for (const auto& b : buttons) {
        QTest::mouseClick(b.button, Qt::LeftButton, {}, QPoint(5, 5));
        const int row = RowOf(b.title);
        EXPECT_EQ(view->ItemIndex(), row);
        EXPECT_TRUE(view->IsExpanded(row));
    }
}

TEST_F(TMainFormDisplayTest, AUserFolderTitledClipboardTakesTheClipboardButton) {
    WriteStoreFile("c.VMF", "Clipboard", {"mine"});
    MakeForm();
    QTest::mouseClick(form->Panel1->btGoClipboard, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(form->Panel1->VMTreeView1->ItemIndex(), 1);
    EXPECT_EQ(form->Panel1->VMTreeView1->ItemAt(1), root->Folders(0));
    EXPECT_EQ(form->Panel1->VMTreeView1->ItemAt(2)->Title(), "mine");
}

TEST_F(TMainFormDisplayTest, TheItemIconShowsTheFirstViewsSelectedText) {
    MakeForm();
    ClickRow(form->VMTreeView2, 3);  // the clipboard folder in the second view
    EXPECT_EQ(form->CurrentItem, root->Clipboard());
    QTest::mouseClick(form->pnDataView->VMItemImage, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_EQ(boxes.Informations().size(), 1u);
    EXPECT_EQ(boxes.Informations()[0].Caption, "Information");
    EXPECT_EQ(boxes.Informations()[0].Message, "Vestamoor");
}

}  // namespace
