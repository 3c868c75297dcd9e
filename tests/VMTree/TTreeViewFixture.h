#pragma once

#include <gtest/gtest.h>
#include <QImage>
#include <QTest>

#include <memory>
#include <string_view>

#include "VM/VM.h"
#include "VMTree/VMTree.h"
#include "tests/VMTree/TestPictures.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TStoreSettingsScope.h"
#include "tests/support/TTempDir.h"
#include "toolkit/TBitmap.h"

/// Whether `text` in `font` stands at (x, y) of `image` exactly as a canvas writes it on a box
/// of `background`.
bool TextAt(const QImage& image, int x, int y, const QString& text, const TFont& font,
            TColor background);
/// Whether some pixel of `image` in the rectangle has the colour `color`.
bool AnyPixelOf(const QImage& image, const TRect& area, TColor color);

/// A tree view on a shown form, beside a store root made in a test's own data folder. The view
/// has a test picture in every slot, its own colours and font, rows 19 pixels high and no
/// border, so that a row's pixels start at the client area's left edge.
class TTreeViewFixture : public testing::Test {
protected:
    static constexpr TColor Color = RGB(240, 240, 230);
    static constexpr TColor Sel = RGB(30, 60, 150);
    static constexpr TColor SelText = RGB(255, 255, 200);
    static constexpr TColor Text = RGB(90, 20, 20);
    static constexpr TColor Line = RGB(200, 160, 40);
    static constexpr TColor Item = RGB(100, 0, 100);

    void SetUp() override;

    /// The client area as it is painted now.
    QImage Shot();
    /// The rectangle of `row` in client coordinates.
    TRect RowRect(int row) { return view.ItemRect(row); }
    /// The row that shows `item`; fails the test when there is none.
    int RowOf(const TVMNote* item);
    /// The view's font in the style that titles of `item` are written in.
    TFont TitleFont(bool folder) const;
    /// The title of a row as the view writes it: the decoded title between two spaces.
    static QString Spaced(std::string_view title);

    TTempDir dir;
    TStoreSettingsScope settings{dir.Path().string()};
    std::unique_ptr<TVestamoor> root = std::make_unique<TVestamoor>();
    QWidget form;
    TVMTreeView& view = *new TVMTreeView(&form);
};
