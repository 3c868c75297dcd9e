/*
 * Checks how colour numbers turn into Qt colours and back, how system colours are looked up in the
 * application palette, and how a readable text colour is picked for a surface. The palette is
 * shared by the whole process, so a test that changes it saves the old one first and puts it back
 * at the end.
 */
#include "toolkit/TColor.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGuiApplication>
#include <QPalette>

namespace {

// Installs a palette whose entries all differ, so that each system colour shows which entry
// it was resolved through.
class SystemColourTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = QApplication::palette();
        QPalette palette = saved_;
        // Only the Active group changes, so a lookup through another group would still give the
        // old colours.
        palette.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
        palette.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 20, 30));
        palette.setColor(QPalette::Active, QPalette::HighlightedText, QColor(40, 50, 60));
        palette.setColor(QPalette::Active, QPalette::Light, QColor(70, 80, 90));
        palette.setColor(QPalette::Active, QPalette::Button, QColor(100, 110, 120));
        palette.setColor(QPalette::Active, QPalette::Text, QColor(130, 140, 150));
        QApplication::setPalette(palette);
    }
    void TearDown() override { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

TEST_F(SystemColourTest, SystemColoursResolveThroughTheApplicationPalette) {
    struct TCase {
        TColor Color;
        TColor Expected;
    };
    // The last row has the system-colour bit but an index without a palette entry. It must come
    // out black, not as the literal red in its low byte.
    const TCase cases[] = {
        {clWindow, RGB(1, 2, 3)},
        {clHighlight, RGB(10, 20, 30)},
        {clHighlightText, RGB(40, 50, 60)},
        {clBtnHighlight, RGB(70, 80, 90)},
        {clBtnFace, RGB(100, 110, 120)},
        {clWindowText, RGB(130, 140, 150)},
        {0x800000FF, clBlack},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ColorToRGB(c.Color), c.Expected) << std::hex << c.Color;
    }
}

TEST(TColorTest, LiteralColoursKeepRedInTheLowByte) {
    // 11 + 1 * 256 + 197 * 65536 = 12910859, which is 0xC5010B. Reading that as Qt's 0xRRGGBB
    // would swap red and blue.
    EXPECT_EQ(RGB(11, 1, 197), TColor{12910859});
    EXPECT_EQ(ColorToRGB(0xC5010B), TColor{0xC5010B});
    const QColor c = ColorToQColor(RGB(11, 1, 197));
    EXPECT_EQ(c, QColor(11, 1, 197));
    EXPECT_EQ(ColorFromQColor(QColor(11, 1, 197)), TColor{0xC5010B});
    EXPECT_EQ(ColorToQColor(clNone).alpha(), 0);
}

TEST(TColorTest, TextOnASurfaceIsItsPairedSystemColourWhileThatReadsElseBlackOrWhite) {
    QPalette palette = QGuiApplication::palette();
    const QPalette saved = palette;
    // A dark theme that leaves the button highlight light.
    palette.setColor(QPalette::Base, QColor(30, 30, 30));
    palette.setColor(QPalette::Text, QColor(230, 230, 230));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    palette.setColor(QPalette::Button, QColor(40, 40, 40));
    palette.setColor(QPalette::ButtonText, QColor(20, 20, 20));
    palette.setColor(QPalette::Light, QColor(250, 250, 250));
    QGuiApplication::setPalette(palette);
    // A system surface is tried with its paired text, a literal one with the window text. Text of
    // 230 does not read on silver or white, so black is taken; button text of 20 on a face of 40
    // is nearly as dark as its surface, so white is taken.
    struct TCase {
        TColor Surface;
        TColor Text;
    };
    const TCase cases[] = {
        {clWindow, clWindowText},   // light text on the dark window colour
        {clBtnHighlight, clBlack},  // the light shade keeps dark text
        {clSilver, clBlack},
        {clWhite, clBlack},
        {RGB(11, 1, 197), clWindowText},  // the theme's light text reads on dark blue
        {clBtnFace, clWhite},             // the theme's own button text would not read on it
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TextColorOn(c.Surface), c.Text) << std::hex << c.Surface;
        EXPECT_GE(ContrastRatio(ColorToQColor(TextColorOn(c.Surface)), ColorToQColor(c.Surface)),
                  ReadableContrast);
    }
    QGuiApplication::setPalette(saved);
    // With the starting palette back, the window text reads on the button highlight again, so the
    // pair wins over black.
    EXPECT_EQ(TextColorOn(clBtnHighlight), clWindowText);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21);
}

}  // namespace
