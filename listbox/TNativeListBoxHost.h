#pragma once

#include <QSize>
#include <cstdint>

#include "listbox/TDrawItemStruct.h"
#include "toolkit/TColor.h"

/// The notifications that the list sends to its control.
enum TListNotification : std::uint8_t { lnSelChange = 1, lnDblClk = 2 };

/// The window in which a TNativeListBox lives: it answers the list's requests (the row height,
/// the drawing of a row) and takes its notifications and its repaint and scroll-bar updates.
class TNativeListBoxHost {
public:
    /// The height of every row, asked once when the list is made.
    virtual int MeasureItem() = 0;
    /// Paints one row (or the focus of an empty list) as `request` says.
    virtual void DrawItemRequest(const TDrawItemStruct& request) = 0;
    virtual void Notification(TListNotification code) = 0;
    /// The size of the area in which the rows are shown.
    virtual QSize ClientSize() const = 0;
    /// The colour of the area below the last row.
    virtual TColor BackgroundColor() const = 0;
    /// The rows must be painted again.
    virtual void InvalidateClient() = 0;
    /// The row count, the top row or the number of rows per page changed.
    virtual void ScrollInfoChanged() = 0;
    /// Painting was switched off or on.
    virtual void RedrawChanged(bool redraw) = 0;

protected:
    ~TNativeListBoxHost() = default;
};
