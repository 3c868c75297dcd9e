#pragma once

#include <QString>

#include "listbox/TOwnerDrawState.h"
#include "toolkit/TFont.h"
#include "toolkit/TRect.h"

class TCanvas;
class TVMFolder;
class TVMNote;
class TVMTreeView;

/// Paints one row of a tree view onto a canvas, in this order, each later part covering the
/// earlier ones where they meet: the background, the item's icon indented by its level, the
/// triangle of a folder with content, a black line in the last column and a line of ColorLine
/// in the last pixel row, the count of a folder or the alias marker at the right end, and the
/// title between two spaces on its own background, which is the selection highlight of a
/// selected row.
class TVMRowPainter {
public:
    /// Paints on `canvas` with the settings, colours and font of `view`. The canvas font is
    /// the view's font (in the selected text colour for a selected row), as the list box sets
    /// it before each row.
    TVMRowPainter(TVMTreeView& view, TCanvas& canvas);

    void Paint(int row, TRect rect, TOwnerDrawState state);

    /// Writes `letters` at the canvas's top-left corner in each style that Paint writes text
    /// in (the count's and the titles of notes and of folders), `run` characters at a time,
    /// each run over the one before. The canvas must be wide enough for `run` of the widest
    /// characters, so that no character is left out. Draws no row and needs no store.
    void PaintLetters(const QString& letters, int run);

private:
    /// The style of a title: bold for a folder while BoldFolder, italic while Italic.
    TFontStyles TitleStyle(bool folder) const;
    void FillBackground(const TRect& rect);
    void DrawIcon(int x, const TRect& rect, bool selected);
    void DrawTriangle(int row, int x, const TRect& rect);
    void DrawLines(const TRect& rect);
    void DrawRightEnd(const TRect& rect);
    void DrawTitle(int x, const TRect& rect, bool selected);

    TVMTreeView& view_;
    TCanvas& canvas_;
    TVMNote* item_ = nullptr;
    TVMFolder* folder_ = nullptr;
};
