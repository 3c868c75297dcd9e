#pragma once

#include <QRect>
#include <limits>

#include "listbox/TCreateParams.h"
#include "listbox/TNativeListBoxHost.h"
#include "toolkit/TPoint.h"
#include "toolkit/TRect.h"

class QPainter;

/// The list primitive under the simple list box: an owner-drawn list of equally high rows that
/// keeps only a row count, a top row, a selected row and a focus row (the caret), never any
/// data per row. It scrolls, moves the selection with the keyboard and the mouse, and asks its
/// host to paint each visible row and to pass on its notifications.
///
/// A list is made with its style and lives as long as its control's native window: re-creating
/// the window destroys it and makes a new, empty one.
class TNativeListBox {
public:
    /// As many rows as a row number can count.
    static constexpr int MaxRows = std::numeric_limits<int>::max();

    /// Makes an empty list; asks `host` for the row height once. `capacity` is the number of
    /// rows the list takes at most.
    TNativeListBox(TNativeListBoxHost& host, const TCreateParams& params, int capacity);
    TNativeListBox(const TNativeListBox&) = delete;
    TNativeListBox& operator=(const TNativeListBox&) = delete;

    const TCreateParams& Params() const { return params_; }
    int ItemHeight() const { return itemHeight_; }
    bool IntegralHeight() const { return (params_.Style & lbsNoIntegralHeight) == 0; }

    /// Removes all rows: no selection, the caret on row 0, the top row 0.
    void ResetContent();
    /// Appends up to `count` empty rows and answers how many it took: fewer when the capacity
    /// is reached.
    int AddRows(int count);
    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    void SetCapacity(int capacity) { capacity_ = capacity; }

    /// The selected row, -1 for none.
    int CurSel() const { return sel_; }
    /// Selects `index` and, unless told not to, scrolls it into view; -1, or a row that does not
    /// exist, clears the selection. Sends no notification.
    void SetCurSel(int index, bool scrollIntoView = true);
    int CaretIndex() const { return caret_; }
    int TopIndex() const { return top_; }
    /// Scrolls so that `index` is the top row, within the scroll range.
    void SetTopIndex(int index);
    /// The number of whole rows the client area shows (at least 1).
    int PageSize() const;
    /// The largest top row: the one that shows the last row at the bottom of a page.
    int MaxTopIndex() const;

    /// The rectangle of `row` in client coordinates (rows above the top row lie above the
    /// client area).
    TRect ItemRect(int row) const;
    /// The row under `p`, or -1 when `p` is outside the client area or below the last row.
    int RowAt(TPoint p) const;

    bool Redraw() const { return redraw_; }
    /// Switches painting off or on; switching it on does not repaint by itself.
    void SetRedraw(bool redraw);

    /// Paints the part `dirty` of the client area on `dc`: the background, then one draw
    /// request per visible row; with the focus, a separate request with the focused flag for
    /// the caret row, or for row -1 when the list is empty.
    void Paint(QPainter& dc, const QRect& dirty, bool focused, bool enabled);

    /// Moves the caret and the selection for an arrow, Page Up, Page Down, Home or End key (Qt
    /// key codes) and reports a changed selection. Answers false for other keys.
    bool KeyDown(int key);
    /// A left press: selects the row under `p` and follows the pointer until the release.
    void ButtonDown(TPoint p);
    void MouseMove(TPoint p);
    /// Ends a press; a selection that differs from the one before the press is reported.
    void ButtonUp();
    /// The second press of a double click: reported as such.
    void DoubleClick();
    bool Tracking() const { return tracking_; }

    /// The client area changed size: keeps the top row within range.
    void ClientResized();

private:
    int ClientHeight() const { return host_.ClientSize().height(); }
    void MoveCaret(int row);
    void MakeVisible(int row, bool fully);
    void Invalidate();
    void Request(QPainter& dc, int row, std::uint32_t action, std::uint32_t state);

    TNativeListBoxHost& host_;
    TCreateParams params_;
    int capacity_;
    int itemHeight_;
    int count_ = 0;
    int top_ = 0;
    int sel_ = -1;
    int caret_ = 0;
    bool redraw_ = true;
    bool tracking_ = false;
};
