// The window under desktop themes and on high-DPI screens: every text readable on its surface,
// under light and dark palettes; rows, icons and texts in place and sharp at the screen's
// device pixel ratio (this program runs once as it is and once with QT_SCALE_FACTOR=2).

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <map>

#include "Main/TRightPane.h"
#include "VMTree/VMTree.h"
#include "itemimage/TVMItemImage.h"
#include "resources/TPictures.h"
#include "tests/Main/TMainFormFixture.h"

namespace {

// Puts a palette on the whole application for its lifetime.
class TPaletteScope {
public:
    explicit TPaletteScope(const QPalette& palette) : saved_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~TPaletteScope() { QApplication::setPalette(saved_); }
    TPaletteScope(const TPaletteScope&) = delete;
    TPaletteScope& operator=(const TPaletteScope&) = delete;

private:
    QPalette saved_;
};

// A dark theme that gives every role a colour of its own.
QPalette FullDark() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(66, 66, 66));
    p.setColor(QPalette::Dark, QColor(30, 30, 30));
    p.setColor(QPalette::Mid, QColor(45, 45, 45));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// The dark theme of many programs: the button shades (Light among them) keep their light
// values from the default palette while the texts turn white.
QPalette HalfDark() {
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(45, 45, 48));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Light, Qt::white);
    return p;
}

// How clearly the text of `image` stands out: the contrast ratio between its most frequent
// colour, the background, and the pixel that differs most from it.
double TextContrast(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y) | 0xFF000000];
        }
    }
    if (counts.empty()) {
        return 0;
    }
    const auto background =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    double best = 1;
    for (const auto& [pixel, count] : counts) {
        best = std::max(best, ContrastRatio(QColor(pixel), QColor(background->first)));
    }
    return best;
}

QImage Grab(QWidget* widget, QRect area = QRect()) {
    const QImage image = widget->grab(area.isNull() ? widget->rect() : area).toImage();
    return image;
}

class TMainFormThemeTest : public TMainFormFixture {
protected:
    /// Every text of the window that a user reads, each on its own surface.
    std::map<std::string, QImage> Texts() {
        std::map<std::string, QImage> texts;
        texts["menu bar"] = Grab(form->MainMenu1);
        texts["row count"] = Grab(form->Panel1->lbItemCount);
        texts["date"] = Grab(form->pnDataView->Label1);
        texts["word wrap"] = Grab(form->pnDataView->cbWordWrap, QRect(20, 0, 70, 15));
        texts["product"] = Grab(form->pnDataView->Label3);
        texts["editor"] = Grab(form->pnDataView->Memo1->viewport(), QRect(0, 0, 120, 16));
        // The title of the first unselected row, without its icon and its lines.
        const TRect row = form->Panel1->VMTreeView1->ItemRect(1);
        texts["tree row"] = Grab(form->Panel1->VMTreeView1->viewport(), QRect(46, row.Top, 90, 16));
        form->CurrentItem = form->StoreRoot->Trash();
        form->ShowCurrentItem();
        QApplication::processEvents();
        texts["folder count caption"] = Grab(form->pnDataView->Label2);
        texts["folder count"] = Grab(form->pnDataView->lbTotalNoteCount);
        texts["delete button"] = Grab(form->pnDataView->ToolbarButton973, QRect(30, 0, 54, 26));
        return texts;
    }

    void ExpectReadable(const char* theme) {
        for (const auto& [name, image] : Texts()) {
            EXPECT_GE(TextContrast(image), ReadableContrast) << name << " under " << theme;
        }
    }
};

TEST_F(TMainFormThemeTest, EveryTextStandsOutFromItsSurfaceUnderEveryPalette) {
    MakeForm();
    ExpectReadable("the default palette");
    {
        // The window follows a palette that changes while it is open.
        const TPaletteScope dark(FullDark());
        QApplication::processEvents();
        ExpectReadable("a dark palette");
    }
    {
        const TPaletteScope dark(HalfDark());
        QApplication::processEvents();
        ExpectReadable("a dark palette with light button shades");
    }
}

TEST_F(TMainFormThemeTest, SystemColoursFollowThePaletteAndFixedOnesStay) {
    const TPaletteScope dark(FullDark());
    MakeForm();
    // The silver window stays silver, with black text; the button-highlight panels and the
    // tree take the palette's light shade.
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(form->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(form->Panel1->Panel6->palette().color(QPalette::Window), QColor(80, 80, 80));
    EXPECT_EQ(form->pnDataView->Memo1->palette().color(QPalette::Base), QColor(80, 80, 80));
    const QImage tree = Grab(form->Panel1->VMTreeView1->viewport(), QRect(150, 25, 10, 10));
    EXPECT_EQ(tree.pixelColor(5, 5), QColor(80, 80, 80));
}

TEST_F(TMainFormThemeTest, RowsIconsAndTextsSitAtTheirLogicalPlacesInDevicePixels) {
    MakeForm();
    const qreal ratio = form->devicePixelRatioF();
    const int scale = qRound(ratio);
    RecordProperty("DevicePixelRatio", QString::number(ratio).toStdString());
    // The layout is in logical pixels whatever the screen.
    EXPECT_EQ(form->Panel1->width(), 273);
    EXPECT_EQ(form->pnDataView->mapTo(form.get(), QPoint(0, 0)).x(), 278);
    EXPECT_EQ(form->pnDataView->VMItemImage->geometry(), QRect(6, 2, 17, 17));

    const QImage tree = form->Panel1->VMTreeView1->viewport()->grab().toImage();
    ASSERT_EQ(tree.width(), qCeil(form->Panel1->VMTreeView1->viewport()->width() * ratio));
    // The root's icon: the picture of its slot with every pixel a square of `scale` device
    // pixels, on the tree's colour where the picture is transparent.
    const QImage picture = TPictures::TreeImage(IdxVM);
    const QRgb mask = picture.pixel(0, 15);
    const QRgb background = ColorToQColor(clBtnHighlight).rgb();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The root row is selected: the icon's opaque pixels are blended with the
            // selection's blue.
            const QRgb pixel = picture.pixel(x, y);
            const QColor expected = pixel == mask
                                        ? QColor(background)
                                        : QColor((qRed(pixel) + 11) / 2, (qGreen(pixel) + 1) / 2,
                                                 (qBlue(pixel) + 197) / 2);
            for (int d = 0; d < scale * scale; ++d) {
                const QPoint at((4 + x) * scale + d % scale, (1 + y) * scale + d / scale);
                ASSERT_EQ(tree.pixelColor(at), expected) << x << "," << y;
            }
        }
    }
    // The title's selection box starts at logical x 24, and the silver line under the row is
    // the logical row y 18.
    EXPECT_NE(tree.pixelColor(24 * scale - 1, 8 * scale), QColor(11, 1, 197));
    EXPECT_EQ(tree.pixelColor(24 * scale, 8 * scale), QColor(11, 1, 197));
    for (int d = 0; d < scale; ++d) {
        EXPECT_EQ(tree.pixelColor(10 * scale, 18 * scale + d), QColor(192, 192, 192));
    }
    EXPECT_NE(tree.pixelColor(10 * scale, 18 * scale - 1), QColor(192, 192, 192));
}

}  // namespace
