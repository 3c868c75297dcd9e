// Where a window first stands: within the screen's available area at every scale, centred.

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "toolkit/WindowPlacement.h"

namespace {

TEST(WindowPlacementTest, AWindowShrinksToTheAvailableAreaAndIsCentredInIt) {
    // Sizes are logical pixels: a screen of 1920 x 1080 at three times the resolution offers
    // 640 x 360 of them.
    const QSize wanted(640, 472);
    const QSize least(280, 200);
    const QMargins titleBar(0, 24, 0, 0);
    struct TCase {
        const char* Screen;
        QRect Available;
        QSize Least;
        QRect Expected;
    };
    const TCase cases[] = {
        {"1024 x 768 at scale 1", QRect(0, 0, 1024, 768), least, QRect(192, 160, 640, 472)},
        {"1920 x 1080 at scale 3", QRect(0, 0, 640, 360), least, QRect(0, 24, 640, 336)},
        {"1366 x 768 at scale 2", QRect(0, 0, 683, 384), least, QRect(21, 24, 640, 360)},
        {"1366 x 768 at scale 1.25", QRect(0, 0, 1093, 614), least, QRect(226, 83, 640, 472)},
        {"a panel above", QRect(0, 30, 1024, 738), least, QRect(192, 175, 640, 472)},
        {"a second screen on the right", QRect(1920, 0, 640, 360), least,
         QRect(1920, 24, 640, 336)},
        // What cannot shrink further starts at the top left: the menus stay on the screen.
        {"a window too large to fit", QRect(0, 0, 320, 240), QSize(400, 300),
         QRect(0, 24, 400, 300)},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(FittedGeometry(wanted, c.Least, c.Available, titleBar), c.Expected) << c.Screen;
    }
}

TEST(WindowPlacementTest, PlacesAWindowWithinItsScreen) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();
    QWidget window;
    window.resize(available.size() * 2);
    PlaceOnScreen(window, *screen);
    EXPECT_TRUE(available.contains(window.geometry()))
        << available.width() << "x" << available.height();
    EXPECT_EQ(window.width(), available.width());
    EXPECT_LT(window.height(), available.height());
}

}  // namespace
