#include "resources/TPictures.h"

#include <gtest/gtest.h>

#include <QSize>
#include <QString>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Lets a failed size comparison print "24x23" rather than raw bytes.
void PrintTo(const QSize& size, std::ostream* os) {
    *os << size.width() << "x" << size.height();
}

namespace {

struct TExpected {
    std::string Name;
    QImage Image;
    QSize Size;
};

// Every keyed picture: the fifteen tree pictures and all toolbar glyphs, with their sizes.
std::vector<TExpected> KeyedPictures() {
    std::vector<TExpected> all;
    for (int slot = 0; slot < 15; ++slot) {
        all.push_back({"tree slot " + std::to_string(slot), TPictures::TreeImage(slot), {16, 16}});
    }
    const std::pair<const char*, QSize> glyphs[] = {
        {"ToolbarButton978", {16, 16}},
        {"ToolbarButton977", {16, 16}},
        {"tbFolder", {24, 24}},
        {"ToolbarButton975", {24, 24}},
        {"ToolbarButton9746", {24, 24}},
        {"ToolbarButton971", {24, 24}},
        {"tbE", {24, 24}},
        {"tb1", {24, 24}},
        {"tbNote", {24, 24}},
        {"tbS", {24, 24}},
        {"ToolbarButton9724", {24, 24}},
        {"ToolbarButton9713", {24, 23}},
        {"ToolbarButton9711", {24, 23}},
        {"ToolbarButton9710", {24, 23}},
        {"ToolbarButton979", {24, 23}},
        {"ToolbarButton972", {24, 23}},
        {"ToolbarButton973", {16, 16}},
    };
    for (const auto& [name, size] : glyphs) {
        all.push_back({name, TPictures::Glyph(name), size});
    }
    return all;
}

}  // namespace

// A typo in an XPM source decodes to a null image, and a picture of the wrong size shows the
// fallback square in the tree or a misplaced glyph on its button.
TEST(TPicturesTest, EveryPictureDecodesAtItsSize) {
    for (const TExpected& e : KeyedPictures()) {
        SCOPED_TRACE(e.Name);
        ASSERT_FALSE(e.Image.isNull());
        EXPECT_EQ(e.Image.size(), e.Size);
        EXPECT_EQ(e.Image.format(), QImage::Format_RGB32);
    }
    EXPECT_EQ(TPictures::Logo().size(), QSize(100, 50));
    EXPECT_EQ(TPictures::Logo().format(), QImage::Format_RGB32);
    EXPECT_EQ(TPictures::AppIcon().size(), QSize(48, 48));

    EXPECT_TRUE(TPictures::TreeImage(-1).isNull());
    EXPECT_TRUE(TPictures::TreeImage(15).isNull());
    EXPECT_TRUE(TPictures::Glyph("tbMain").isNull());
}

// The bottom-left pixel names the colour that turns transparent. That colour must be the
// background only: the picture needs pixels of other colours, and every pixel of the
// transparent colour must be reachable from the picture's edge through pixels of the same
// colour, or it would show through as a hole inside the drawing.
TEST(TPicturesTest, TransparentColourStaysOutOfTheDrawing) {
    for (const TExpected& e : KeyedPictures()) {
        SCOPED_TRACE(e.Name);
        const QImage& img = e.Image;
        ASSERT_FALSE(img.isNull());
        const int w = img.width();
        const int h = img.height();
        const QRgb key = img.pixel(0, h - 1);

        std::vector<char> outside(static_cast<size_t>(w * h), 0);
        std::vector<std::pair<int, int>> todo;
        for (int x = 0; x < w; ++x) {
            todo.push_back({x, 0});
            todo.push_back({x, h - 1});
        }
        for (int y = 0; y < h; ++y) {
            todo.push_back({0, y});
            todo.push_back({w - 1, y});
        }
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            if (x < 0 || y < 0 || x >= w || y >= h || outside[y * w + x] ||
                img.pixel(x, y) != key) {
                continue;
            }
            outside[y * w + x] = 1;
            todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }

        int drawn = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (img.pixel(x, y) != key) {
                    ++drawn;
                } else {
                    EXPECT_TRUE(outside[y * w + x]) << "see-through pixel at " << x << ", " << y;
                }
            }
        }
        EXPECT_GT(drawn, 0) << "the transparent colour covers the whole picture";
    }
}
