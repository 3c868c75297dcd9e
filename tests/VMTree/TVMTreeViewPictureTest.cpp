#include <QDir>

#include <algorithm>
#include <string>

#include "resources/TPictures.h"
#include "tests/VMTree/TTreeViewFixture.h"

namespace {

// Windows-1251 titles, so that the picture shows how the rows decode them.
constexpr std::string_view Work = "\xD0\xE0\xE1\xEE\xF2\xE0";          // "Работа"
constexpr std::string_view Projects = "\xCF\xF0\xEE\xE5\xEA\xF2\xFB";  // "Проекты"
constexpr std::string_view Plan = "\xCF\xEB\xE0\xED\x20\xED\xE0\x20\xEC\xE0\xE9";  // "План на май"

class TVMTreeViewPictureTest : public TTreeViewFixture {
protected:
    /// The program's picture of `slot` as a row shows it: its transparent colour in `background`,
    /// and mixed with `blend` unless that is clNone.
    static QImage Shown(int slot, TColor background, TColor blend = clNone) {
        QImage picture = TPictures::TreeImage(slot);
        const QRgb mask = picture.pixel(0, 15);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                QRgb shown = pixel == mask ? Rgb(background) : pixel & 0xFFFFFF;
                if (pixel != mask && blend != clNone) {
                    shown = Blended(ColorFromQColor(QColor(pixel)), blend);
                }
                picture.setPixel(x, y, shown);
            }
        }
        return picture;
    }

    static bool PictureAt(const QImage& shot, int x, int y, const QImage& picture) {
        return shot.copy(x, y, 16, 16).convertToFormat(QImage::Format_RGB32) ==
               picture.convertToFormat(QImage::Format_RGB32);
    }
};

// The main window's first tree view, bound to a store with every kind of item, a few folders
// expanded and one row selected, painted with the program's own pictures and saved as
// tree-view.png in the build folder for anyone to look at.
TEST_F(TVMTreeViewPictureTest, APaintedTreeWithEveryKindOfIconIsSavedForLooking) {
    const TColor selection = 0xC5010B;
    TVMTreeView& tree = *new TVMTreeView(&form);
    tree.setGeometry(0, 0, 300, 400);
    tree.SetCtl3D(false);
    tree.SetColor(clBtnHighlight);
    tree.SetColorSel(selection);
    tree.SetColorSelText(clWhite);
    tree.SetColorItem(selection);
    tree.SetColorLine(clSilver);
    tree.SetItemHeight(19);
    tree.SetLevelMargin(22);
    tree.SetScrollBarAlways(true);
    AssignPictures(tree, TPictures::TreeImage);
    tree.show();
    view.hide();

    TVMFolder* work = AddFolder(root.get(), Work);
    TVMFolder* projects = AddFolder(work, Projects);
    AddNote(projects, Plan);
    AddNote(projects, "1 Important");
    AddNote(projects, "2 Second step");
    AddFolder(projects, "3 Labelled folder");
    AddNote(work, "4 Later");
    AddNote(work, "alias Shortcut");
    TVMFolder* archive = AddFolder(root.get(), "Archive");
    AddNote(archive, "Old letter");
    TVestamoorFile* file = root->NewFile();
    file->SetText("Stored in a file");
    AddNote(file, "Kept on disk");
    AddNote(root->Trash(), "Thrown away");
    AddNote(root.get(), "Loose note");

    tree.SetStore(root.get());
    const auto rowOf = [&tree](const TVMNote* item) {
        const auto& rows = tree.Rows();
        return static_cast<int>(std::find(rows.begin(), rows.end(), item) - rows.begin());
    };
    tree.Expand(rowOf(file));
    tree.Expand(rowOf(work));
    tree.Expand(rowOf(projects));
    tree.Expand(rowOf(root->Trash()));
    const int selected = rowOf(projects) + 1;
    tree.SetItemIndex(selected);

    const QImage shot = tree.grab().toImage();
    const QString path = QDir(VESTAMOOR_TEST_OUTPUT_DIR).filePath("tree-view.png");
    ASSERT_TRUE(shot.save(path)) << path.toStdString();

    // The rows show the program's pictures where the painting puts them: the root's at x 4,
    // the top-level folders' at x 26, the selected row's blended, and one triangle per folder
    // with content at x 2.
    const QImage client = tree.viewport()->grab().toImage();
    const TColor background = ColorToRGB(clBtnHighlight);
    const auto top = [&tree](int row) { return tree.ItemRect(row).Top + 1; };
    EXPECT_TRUE(PictureAt(client, 4, top(0), Shown(IdxVM, background)));
    EXPECT_TRUE(PictureAt(client, 26, top(rowOf(file)), Shown(IdxVMF, background)));
    EXPECT_TRUE(PictureAt(client, 2, top(rowOf(file)), Shown(IdxOpenTriangle, background)));
    EXPECT_TRUE(PictureAt(client, 26, top(rowOf(archive)), Shown(IdxFolder, background)));
    EXPECT_TRUE(PictureAt(client, 26, top(rowOf(work)), Shown(IdxFolder, background)));
    EXPECT_TRUE(PictureAt(client, 70, top(selected), Shown(IdxN3, background, selection)));
    EXPECT_TRUE(PictureAt(client, 26, top(rowOf(root->Trash())), Shown(IdxTrash, background)));
    EXPECT_TRUE(PictureAt(client, 2, top(rowOf(archive)), Shown(IdxCloseTriangle, background)));
}

}  // namespace
