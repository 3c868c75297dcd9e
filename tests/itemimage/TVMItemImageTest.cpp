#include <gtest/gtest.h>
#include <QScreen>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "VM/VM.h"
#include "VMTree/VMTree.h"
#include "itemimage/TVMItemImage.h"
#include "tests/VMTree/TestPictures.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TStoreSettingsScope.h"
#include "tests/support/TTempDir.h"
#include "toolkit/TCanvas.h"
#include "toolkit/TImageList.h"

namespace {

constexpr TColor Panel = RGB(210, 230, 250);
constexpr TColor HoverBlue = 0xC5010B;

/// A button that counts its paints and notes whether each was a hover repaint.
class TProbeItemImage : public TVMItemImage {
public:
    using TVMItemImage::TVMItemImage;
    std::vector<bool> Paints;  // HoverRepaint() of each paint, in order

protected:
    void Paint(TCanvas& canvas) override {
        Paints.push_back(HoverRepaint());
        TVMItemImage::Paint(canvas);
    }
};

/// A 20 x 17 button at (10, 10) of a panel in its own colour, beside a tree view with a test
/// picture in every slot, and a store root made in a test's own data folder.
class TVMItemImageTest : public testing::Test {
protected:
    void SetUp() override {
        QPalette palette = form.palette();
        palette.setColor(QPalette::Window, ColorToQColor(Panel));
        form.setPalette(palette);
        form.setAutoFillBackground(true);
        form.resize(200, 200);
        button.setGeometry(10, 10, 20, 17);
        tree->setGeometry(0, 40, 200, 160);
        AssignTestPictures(*tree);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_FALSE(button.MouseInside());
    }
    // The pointer leaves the place of the button, where the next test's button will stand.
    void TearDown() override { Hover(false); }

    /// The button painted afresh, as a whole.
    QImage Render() { return button.grab().toImage(); }
    /// The button as the window shows it now, including what repaints drew since.
    QImage OnScreen() {
        return form.screen()->grabWindow(form.winId()).toImage().copy(button.geometry());
    }
    /// Whether `image` shows the black outline round a button filled with `fill`.
    static bool ShowsOutline(const QImage& image, TColor fill) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool edge =
                    x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
                if (PixelAt(image, x, y) != Rgb(edge ? clBlack : fill)) {
                    return false;
                }
            }
        }
        return true;
    }
    /// The slot shown at the top-left of `image` on the panel's colour.
    static int Icon(const QImage& image, TColor blend = clNone) {
        return IconAt(image, 0, 0, Panel, blend);
    }
    /// Whether every pixel of `image` right of and below the 16 x 16 square is `color`.
    static bool RestIs(const QImage& image, TColor color) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if ((x >= 16 || y >= 16) && PixelAt(image, x, y) != Rgb(color)) {
                    return false;
                }
            }
        }
        return true;
    }
    void Hover(bool inside) { QTest::mouseMove(&form, inside ? QPoint(15, 15) : QPoint(150, 20)); }

    TTempDir dir;
    TStoreSettingsScope settings{dir.Path().string()};
    std::unique_ptr<TVestamoor> root = std::make_unique<TVestamoor>();
    QWidget form;
    TProbeItemImage& button = *new TProbeItemImage(&form);
    QPointer<TVMTreeView> tree = new TVMTreeView(&form);
};

TEST_F(TVMItemImageTest, ANewButtonIsUnlinkedAndShowsTheOutlineInItsParentsColour) {
    TVMItemImage fresh;
    EXPECT_EQ(fresh.size(), QSize(16, 16));
    EXPECT_EQ(fresh.ItemType(), vmCurrentItem);
    EXPECT_EQ(fresh.VMTreeView(), nullptr);
    EXPECT_FALSE(fresh.MouseInside());
    EXPECT_FALSE(fresh.HoverRepaint());
    EXPECT_TRUE(fresh.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(fresh.Color(), clWindow);

    EXPECT_TRUE(button.ParentColor());
    EXPECT_EQ(button.Color(), Panel);
    EXPECT_TRUE(ShowsOutline(Render(), Panel));

    // A colour of its own ends the following of the parent's.
    button.SetColor(clYellow);
    EXPECT_FALSE(button.ParentColor());
    EXPECT_TRUE(ShowsOutline(Render(), clYellow));
    button.SetParentColor(true);
    EXPECT_EQ(button.Color(), Panel);
}

TEST_F(TVMItemImageTest, TheIconShowsOnceTheLinkedViewIsBound) {
    button.SetVMTreeView(tree);
    EXPECT_EQ(button.VMTreeView(), tree);
    EXPECT_TRUE(ShowsOutline(Render(), Panel));

    tree->SetStore(root.get());
    const QImage shown = Render();
    EXPECT_EQ(Icon(shown), IdxVM);  // the root row is selected after binding
    EXPECT_TRUE(RestIs(shown, Panel));
}

TEST_F(TVMItemImageTest, EachKindShowsItsSlotAndTheCurrentItemTheSelectedRowsIcon) {
    struct TCase {
        TVMItemType Type;
        int Slot;
    };
    // The trash row is selected, so only vmCurrentItem shows the trash for it.
    const TCase cases[] = {
        {vmCurrentItem, IdxTrash}, {vmVM, IdxVM},           {vmTrash, IdxTrash},
        {vmSearch, IdxSearch},     {vmPrinter, IdxPrinter}, {vmClipboard, IdxClipboard},
        {vmFolder, IdxFolder},     {vmNote, IdxNote},       {vmVMF, IdxVMF},
        {vmAlias, IdxAlias},
    };
    AddNote(root.get(), "1 labelled");
    button.SetVMTreeView(tree);
    tree->SetStore(root.get());
    tree->SetItemIndex(4);
    ASSERT_EQ(tree->SelectedItem(), root->Trash());
    for (const TCase& c : cases) {
        button.SetItemType(c.Type);
        EXPECT_EQ(Icon(Render()), c.Slot) << static_cast<int>(c.Type);
    }

    // The current item follows the tree view's rule, labels included.
    button.SetItemType(vmCurrentItem);
    tree->SetItemIndex(5);
    EXPECT_EQ(Icon(Render()), IdxN1);
    // Without a selected row there is no item to show: the outline stands in.
    tree->SetItemIndex(-1);
    EXPECT_TRUE(ShowsOutline(Render(), Panel));
    button.SetItemType(vmSearch);
    EXPECT_EQ(Icon(Render()), IdxSearch);
}

TEST_F(TVMItemImageTest, AHoverChangeRepaintsOnlyTheIconAtOnceAndOnlyOnARealChange) {
    button.SetVMTreeView(tree);
    button.SetItemType(vmFolder);
    tree->SetStore(root.get());
    // Binding the view does not repaint the button: whoever binds it does.
    button.repaint();
    QCoreApplication::processEvents();
    button.Paints.clear();

    // The button takes a new colour, and the pointer enters before the repaint that the new
    // colour asks for has come: the hover repaint paints the icon on the new colour and leaves
    // the rest as the last full paint filled it.
    button.SetColor(clYellow);
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.MouseInside());
    EXPECT_EQ(button.Paints, std::vector<bool>{true});
    EXPECT_FALSE(button.HoverRepaint());
    QImage screen = OnScreen();
    EXPECT_EQ(IconAt(screen, 0, 0, clYellow, HoverBlue), IdxFolder);
    EXPECT_TRUE(RestIs(screen, Panel));

    // Entering again is no change.
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.Paints.size(), 1u);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.MouseInside());
    EXPECT_EQ(button.Paints, (std::vector<bool>{true, true}));
    screen = OnScreen();
    EXPECT_EQ(IconAt(screen, 0, 0, clYellow), IdxFolder);
    EXPECT_TRUE(RestIs(screen, Panel));
}

TEST_F(TVMItemImageTest, PaintingLeavesTheBlendColourOfTheViewsImages) {
    button.SetVMTreeView(tree);
    button.SetItemType(vmNote);
    tree->SetColorItem(clRed);
    tree->SetStore(root.get());
    Hover(true);
    EXPECT_EQ(Icon(OnScreen(), HoverBlue), IdxNote);
    Render();
    EXPECT_EQ(tree->Images()->BlendColor(), clRed);
    // The view's own selected row is still blended with its ColorItem.
    const QImage rows = tree->viewport()->grab().toImage();
    EXPECT_EQ(PixelAt(rows, 8, 5), Blended(SlotColor(IdxVM), clRed));
}

TEST_F(TVMItemImageTest, ANewKindShowsAtTheNextPaintOnly) {
    button.SetVMTreeView(tree);
    button.SetItemType(vmTrash);
    tree->SetStore(root.get());
    button.repaint();
    button.Paints.clear();

    button.SetItemType(vmPrinter);
    button.SetVMTreeView(tree);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(button.Paints.empty());
    EXPECT_EQ(Icon(OnScreen()), IdxTrash);
    EXPECT_EQ(Icon(Render()), IdxPrinter);
}

TEST_F(TVMItemImageTest, DestroyingTheLinkedViewUnlinksTheButton) {
    button.SetVMTreeView(tree);
    tree->SetStore(root.get());
    ASSERT_EQ(Icon(Render()), IdxVM);
    delete tree.data();
    EXPECT_EQ(button.VMTreeView(), nullptr);
    EXPECT_TRUE(ShowsOutline(Render(), Panel));

    // A view the button no longer uses can go without touching it.
    TVMTreeView* other = new TVMTreeView(&form);
    TVMTreeView* next = new TVMTreeView(&form);
    button.SetVMTreeView(other);
    button.SetVMTreeView(next);
    delete other;
    EXPECT_EQ(button.VMTreeView(), next);
}

TEST_F(TVMItemImageTest, AReleaseOverTheButtonAfterAPressOnItIsAClick) {
    std::vector<std::string> log;
    button.OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, &button);
        log.push_back("click");
    };
    button.OnDblClick = [&](QObject*) { log.push_back("dblclick"); };
    button.OnMouseDown = [&](QObject*, TMouseButton, TShiftState shift, int x, int y) {
        log.push_back(std::string(shift.Contains(ssDouble) ? "double " : "") + "down " +
                      std::to_string(x) + "," + std::to_string(y));
    };
    button.OnMouseUp = [&](QObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };

    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(3, 4));
    EXPECT_EQ(log, (std::vector<std::string>{"down 3,4", "click", "up"}));

    // Released away from the button: no click.
    log.clear();
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(40, 4));
    EXPECT_EQ(log, (std::vector<std::string>{"down 3,4", "up"}));

    // The second press of a double click is no new press, so its release is no click.
    log.clear();
    QTest::mouseDClick(&button, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(3, 4));
    EXPECT_EQ(log, (std::vector<std::string>{"dblclick", "double down 3,4", "up"}));

    // Other buttons make no click.
    log.clear();
    QTest::mouseClick(&button, Qt::RightButton, {}, QPoint(3, 4));
    EXPECT_EQ(log, (std::vector<std::string>{"down 3,4", "up"}));
}

}  // namespace
