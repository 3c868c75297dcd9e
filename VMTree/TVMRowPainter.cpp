#include "VMTree/TVMRowPainter.h"

#include <algorithm>
#include <iterator>

#include "VM/VM.h"
#include "VMTree/TVMTreeView.h"
#include "toolkit/ShownText.h"

namespace {

// An icon's top edge lies one pixel below the row's, a text's two pixels.
constexpr int IconTop = 1;
constexpr int TextTop = 2;
// The icon's distance from the row's left edge at the store root's level.
constexpr int IconLeft = 4;
// A ttFar triangle's distance from the row's left edge; a ttNear one stands this far left of
// the icon.
constexpr int FarTriangleLeft = 2;
constexpr int NearTriangleOffset = 14;
// The alias marker's distance from the row's right edge, and the gap after the count.
constexpr int AliasFromRight = 18;
constexpr int CountGap = 8;
// The title starts this far right of the icon.
constexpr int TitleOffset = 20;

}  // namespace

TVMRowPainter::TVMRowPainter(TVMTreeView& view, TCanvas& canvas) : view_(view), canvas_(canvas) {}

void TVMRowPainter::Paint(int row, TRect rect, TOwnerDrawState state) {
    item_ = view_.ItemAt(row);
    folder_ = dynamic_cast<TVMFolder*>(item_);
    const bool selected = state.Contains(odSelected);
    const int x =
        rect.Left + IconLeft + (item_->Level() - view_.Store()->Level()) * view_.LevelMargin();

    FillBackground(rect);
    DrawIcon(x, rect, selected);
    DrawTriangle(row, x, rect);
    DrawLines(rect);
    DrawRightEnd(rect);
    DrawTitle(x, rect, selected);
    view_.Images()->SetBkColor(view_.Color());
}

void TVMRowPainter::FillBackground(const TRect& rect) {
    canvas_.Brush().SetColor(view_.Color());
    if (!view_.OffFillRect()) {
        canvas_.FillRect(rect);
    }
    // An icon covers its whole cell: its transparent pixels take the row's colour.
    view_.Images()->SetBkColor(view_.Color());
}

void TVMRowPainter::DrawIcon(int x, const TRect& rect, bool selected) {
    view_.DrawItemIcon(item_, x, rect.Top + IconTop, canvas_, selected ? dsSelected : dsNormal);
}

void TVMRowPainter::DrawTriangle(int row, int x, const TRect& rect) {
    // The root row never has a triangle, and neither has a folder with nothing to show.
    if (folder_ == nullptr || row <= 0 || view_.TriangleType() == ttNone ||
        folder_->NoteCount() + folder_->FolderCount() == 0) {
        return;
    }
    const int left =
        view_.TriangleType() == ttFar ? rect.Left + FarTriangleLeft : x - NearTriangleOffset;
    const int slot = view_.IsExpanded(row) ? IdxOpenTriangle : IdxCloseTriangle;
    view_.DrawImage(slot, left, rect.Top + IconTop, canvas_, dsNormal);
}

void TVMRowPainter::DrawLines(const TRect& rect) {
    canvas_.Pen().SetColor(clBlack);
    canvas_.MoveTo(rect.Right - 1, rect.Top);
    canvas_.LineTo(rect.Right - 1, rect.Bottom);
    canvas_.Pen().SetColor(view_.ColorLine());
    canvas_.MoveTo(rect.Left, rect.Bottom - 1);
    canvas_.LineTo(rect.Right - 1, rect.Bottom - 1);
}

void TVMRowPainter::DrawRightEnd(const TRect& rect) {
    canvas_.Font().SetStyle({});
    if (TAliasLink::IsAlias(*item_)) {
        view_.DrawImage(IdxAlias, rect.Right - AliasFromRight, rect.Top + IconTop, canvas_,
                        dsNormal);
        return;
    }
    if (folder_ == nullptr) {
        return;
    }
    // The count is measured in the font it is written in, so that it ends the same distance
    // from the right edge on every canvas.
    const QString count = QString::number(folder_->TotalCount());
    const int width = canvas_.TextWidth(count);
    canvas_.Brush().SetStyle(bsClear);
    canvas_.Font().SetColor(view_.Font().Color());
    canvas_.TextOut(rect.Right - width - CountGap, rect.Top + TextTop, count);
    canvas_.Brush().SetStyle(bsSolid);
}

TFontStyles TVMRowPainter::TitleStyle(bool folder) const {
    TFontStyles style;
    if (folder && view_.BoldFolder()) {
        style.Include(fsBold);
    }
    if (view_.Italic()) {
        style.Include(fsItalic);
    }
    return style;
}

void TVMRowPainter::DrawTitle(int x, const TRect& rect, bool selected) {
    canvas_.Font().SetStyle(TitleStyle(folder_ != nullptr));
    if (selected) {
        canvas_.Brush().SetColor(view_.ColorSel());
        canvas_.Font().SetColor(view_.ColorSelText());
    } else {
        canvas_.Brush().SetColor(view_.Color());
    }
    // Only as much of the title as the row can show is decoded: one character for each byte of
    // the code page, so a title of a gigabyte costs what a row's width of letters costs.
    const int left = x + TitleOffset;
    const qsizetype visible = VisibleLength(canvas_.Font().ToQFont(), rect.Right - left);
    const QString space(QLatin1Char(' '));
    canvas_.TextOut(left, rect.Top + TextTop,
                    space + ShownAnsiText(item_->Title(), visible) + space);
}

void TVMRowPainter::PaintLetters(const QString& letters, int run) {
    // The styles of DrawRightEnd and DrawTitle, each once; the glyphs that the font engine
    // keeps for a font do not depend on the colour they are drawn in or the box they are on.
    const TFontStyles styles[] = {TFontStyles{}, TitleStyle(false), TitleStyle(true)};
    canvas_.Brush().SetColor(view_.Color());
    for (auto style = std::begin(styles); style != std::end(styles); ++style) {
        if (std::find(std::begin(styles), style, *style) != style) {
            continue;
        }
        canvas_.Font().SetStyle(*style);
        for (qsizetype at = 0; at < letters.size(); at += run) {
            canvas_.TextOut(0, 0, letters.mid(at, run));
        }
    }
}
