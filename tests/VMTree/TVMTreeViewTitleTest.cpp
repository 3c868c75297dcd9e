// Titles as rows draw them: of any length and any bytes, and with their letters where the
// font's own advances put them.

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VMTree/TRowBuffer.h"
#include "tests/VMTree/TTreeViewFixture.h"
#include "tests/support/TPeakMemory.h"
#include "toolkit/ShownText.h"

namespace {

constexpr int TitleLeft = 44;  // a top-level item's title, with the LevelMargin of 20

class TVMTreeViewTitleTest : public TTreeViewFixture {
protected:
    /// The pixels of `row` from x `left` to the row's end, above its bottom line and left of its
    /// last column.
    QImage Band(const QImage& shot, int row, int left) {
        const TRect r = RowRect(row);
        return shot.copy(left, r.Top, r.Right - 1 - left, r.Height() - 1);
    }
    /// The row of the item titled `title`.
    int RowOfTitle(std::string_view title) {
        for (int row = 0; row < view.Count(); ++row) {
            if (view.ItemAt(row)->Title() == title) {
                return row;
            }
        }
        ADD_FAILURE() << "no row is titled " << title;
        return 0;
    }
    /// Paints the view on both paths and hands each shot to `check` with the path's name.
    template <typename F>
    void OnBothPaths(F&& check) {
        for (const bool offScreen : {true, false}) {
            view.SetOffScreen(offScreen);
            check(Shot(), offScreen ? "off-screen" : "direct");
        }
    }
};

// A title of a mebibyte of NUL bytes or of letters, with no line break, is one title: its row
// shows what a row of its first characters shows, each control character as a box. Before, a
// NUL was drawn as whatever a fallback font had for it, and each one was looked up anew.
TEST_F(TVMTreeViewTitleTest, ATitleOfAnyLengthShowsWhatItsFirstCharactersShow) {
    struct TCase {
        const char* Name;
        std::string Title;
        std::string Shown;  // what a short title must show alike, in the same place
    };
    const std::string box = "\x7F";  // a control character, shown as the box as well
    const TCase cases[] = {
        {"NUL bytes", std::string(1 << 20, '\0'), std::string(300, '\0')},
        {"letters", std::string(1 << 20, 'x'), std::string(300, 'x')},
        {"control characters among letters",
         std::string("a\0b\tc\x98"
                     "d\n",
                     8) +
             "e",
         "a" + box + "b" + box + "c" + box + "d" + box + "e"},
    };
    std::vector<std::pair<TVMNote*, TVMNote*>> rows;
    for (const TCase& c : cases) {
        rows.emplace_back(AddNote(root.get(), c.Title), AddNote(root.get(), c.Shown));
    }
    TVMNote* note = AddNote(root.get(), std::string("a\0b", 3));
    view.SetStore(root.get());
    OnBothPaths([&](const QImage& shot, const char* path) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(Band(shot, RowOf(rows[i].first), TitleLeft),
                      Band(shot, RowOf(rows[i].second), TitleLeft))
                << cases[i].Name << ", " << path;
        }
    });

    // A control character stands as the box itself would.
    OnBothPaths([&](const QImage& shot, const char* path) {
        const QString expected =
            QStringLiteral(" a") + QChar(ControlCharacterBox) + QStringLiteral("b ");
        EXPECT_TRUE(TextAt(shot, TitleLeft, RowRect(RowOf(note)).Top + 2, expected,
                           TitleFont(false), Color))
            << path;
    });
}

// Painting the row of a 16 MiB title costs what a row's width of letters costs. Before, the
// whole title was decoded, copied between its spaces and laid out: 873 MB and 3.5 s for one
// row. Measured in a fresh process of its own, so that nothing freed earlier is reused.
TEST_F(TVMTreeViewTitleTest, ALongTitleCostsWhatTheRowShows) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AddNote(root.get(), std::string(16 << 20, 'x'));
    view.SetStore(root.get());
    EXPECT_EXIT(
        {
            const TPeakMemory peak;
            view.SetOffScreen(true);
            Shot();
            view.SetOffScreen(false);
            Shot();
            const std::int64_t rise = peak.RiseBytes();
            std::fprintf(stderr, "memory rose by %lld bytes\n", static_cast<long long>(rise));
            std::_Exit(rise < (std::int64_t{8} << 20) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A screen reader hears the first thousand characters of a long title and that it goes on.
TEST_F(TVMTreeViewTitleTest, TheAccessibleNameOfALongTitleIsCut) {
    TVMNote* note = AddNote(root.get(), std::string(1 << 20, 'x') + "\r\nbody");
    view.SetStore(root.get());
    EXPECT_EQ(view.RowAccessibleName(RowOf(note)),
              QString(MaxAccessibleLength, QLatin1Char('x')) + QChar(u'\u2026'));
}

// Each letter of a title stands where the advances of the font place it, as in Qt's own label
// of the same text: the titles of the bug report, where the gaps between letters differed
// ("img /tm p/t3/", "cm yk.jpg", "em f") because the letters were placed at fractions of a
// pixel while each was drawn to whole pixels.
TEST_F(TVMTreeViewTitleTest, LettersStandAtTheFontsOwnAdvancesAsInQtsLabel) {
    const char* const titles[] = {"img /tmp/t3/cmyk.jpg", "cmyk.jpg", "emf", "Clipboard 12345"};
    for (const char* title : titles) {
        AddNote(root.get(), title);
    }
    view.SetStore(root.get());
    for (const char* title : titles) {
        const int row = RowOfTitle(title);
        const QString text = Spaced(title);
        const QFont font = TitleFont(false).ToQFont();
        const QFontMetrics metrics(font);

        // Each letter alone, one after the other by the font's advance of each.
        QImage advances(metrics.horizontalAdvance(text), metrics.height(), QImage::Format_RGB32);
        advances.fill(QColor(Rgb(Color)));
        {
            QPainter painter(&advances);
            painter.setFont(font);
            painter.setPen(QColor(Rgb(Text)));
            int x = 0;
            for (const QChar c : text) {
                painter.drawText(QPoint(x, metrics.ascent()), QString(c));
                x += metrics.horizontalAdvance(c);
            }
        }
        // Qt's own label of the same text in the same font.
        QLabel label(text);
        label.setFont(font);
        label.setMargin(0);
        label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label.setAutoFillBackground(true);
        QPalette palette = label.palette();
        palette.setColor(QPalette::Window, QColor(Rgb(Color)));
        palette.setColor(QPalette::WindowText, QColor(Rgb(Text)));
        label.setPalette(palette);
        label.resize(advances.size());
        const QImage labelled = label.grab().toImage().convertToFormat(QImage::Format_RGB32);

        OnBothPaths([&](const QImage& shot, const char* path) {
            const QImage drawn =
                shot.copy(TitleLeft, RowRect(row).Top + 2, advances.width(), advances.height());
            EXPECT_EQ(drawn, advances) << title << ", " << path;
            EXPECT_EQ(drawn, labelled) << title << ", " << path;
        });
    }
}

}  // namespace
