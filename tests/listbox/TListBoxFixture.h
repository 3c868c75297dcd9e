#pragma once

#include <gtest/gtest.h>
#include <QImage>
#include <QTest>

#include <string>
#include <vector>

#include "listbox/TSimpleListBox.h"
#include "tests/support/TMessageBoxRecorder.h"
#include "toolkit/TBitmap.h"

/// A list box that counts how often its native part is made and opens the requests that the
/// native part sends, so that tests can send them too.
class TProbeListBox : public TSimpleListBox {
public:
    explicit TProbeListBox(QWidget* parent = nullptr) : TSimpleListBox(parent) {}

    using TCustomSimpleListBox::CreateParams;
    using TCustomSimpleListBox::DrawItemRequest;

    int Creations = 0;

protected:
    void CreateWnd() override {
        ++Creations;
        TSimpleListBox::CreateWnd();
    }
};

/// A list box of the default size on a shown form, with the message boxes recorded; a test
/// fails when an event handler ended in the error box without the test expecting it.
class TListBoxFixture : public testing::Test {
protected:
    void SetUp() override {
        form.resize(300, 200);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    void TearDown() override { EXPECT_EQ(boxes.Errors(), expectedErrors); }

    QWidget* Client() { return list.viewport(); }
    /// A point inside `row`, in client coordinates.
    QPoint InRow(int row, int x = 10) {
        const TRect r = list.ItemRect(row);
        return QPoint(x, r.Top + r.Height() / 2);
    }
    QImage Shot() { return list.viewport()->grab().toImage(); }

    /// What the default row painting shows for `index` on a row `width` pixels wide: the row
    /// filled with `brush` and the number written in `text` two pixels from the left edge.
    QImage ReferenceRow(int index, int width, TColor brush, TColor text) {
        TBitmap bitmap(width, list.ItemHeight());
        bitmap.Canvas().Brush().SetColor(brush);
        bitmap.Canvas().FillRect(TRect{0, 0, width, list.ItemHeight()});
        TFont font = list.Font();
        font.SetColor(text);
        bitmap.Canvas().SetFont(font);
        bitmap.Canvas().TextOut(2, 0, QString::number(index));
        return bitmap.Image();
    }

    /// The number of pixels in which `shot`, from (0, top) on, differs from `reference`, as far
    /// as `shot` reaches.
    static int Differences(const QImage& shot, int top, const QImage& reference) {
        int count = 0;
        for (int y = 0; y < reference.height() && top + y < shot.height(); ++y) {
            for (int x = 0; x < reference.width(); ++x) {
                if ((shot.pixel(x, top + y) & 0xFFFFFF) != (reference.pixel(x, y) & 0xFFFFFF)) {
                    ++count;
                }
            }
        }
        return count;
    }

    TMessageBoxRecorder boxes;
    std::vector<QString> expectedErrors;
    QWidget form;
    TProbeListBox& list = *new TProbeListBox(&form);
};
