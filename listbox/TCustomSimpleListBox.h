#pragma once

#include <QAccessible>
#include <functional>
#include <memory>

#include "listbox/TCreateParams.h"
#include "listbox/TListBoxWindow.h"
#include "listbox/TNativeListBox.h"
#include "listbox/TNativeListBoxHost.h"
#include "listbox/TOwnerDrawState.h"
#include "toolkit/TBorderStyle.h"
#include "toolkit/TCanvas.h"
#include "toolkit/TColor.h"
#include "toolkit/TPoint.h"
#include "toolkit/TRect.h"

class TCustomSimpleListBox;

/// Raised by DoChoice with the chosen row (-1 for Enter while no row is selected).
using TChoiceEvent = std::function<void(QObject* sender, int item)>;
/// Raised by DrawItem for one row; the control's Canvas is ready for the row and the handler
/// paints the whole rectangle.
using TDrawItemEvent = std::function<void(TCustomSimpleListBox* control, int index, TRect rect,
                                          TOwnerDrawState state)>;

/// A single-selection, vertically scrolling list that stores no items: only a row count, a top
/// row and a selected row, all rows of the same height. Each visible row is painted by the
/// virtual DrawItem on the control's Canvas; releasing the left button on the selected row, or
/// Enter, chooses it through the virtual DoChoice. A selection made by the user raises OnClick;
/// one made through ItemIndex or ResetRows raises nothing.
///
/// The rows live in the control's native part, a TNativeListBox, which is made on first need
/// and made anew whenever a setting of its style changes (BorderStyle, Ctl3D under a single
/// border, IntegralHeight, ItemHeight, ScrollBarAlways); the rows, the top row and the
/// selection are carried across.
class TCustomSimpleListBox : public TListBoxWindow, private TNativeListBoxHost {
    Q_OBJECT

public:
    /// 121 x 97 pixels, rows 16 high, no rows yet and no native part yet.
    explicit TCustomSimpleListBox(QWidget* parent = nullptr);
    ~TCustomSimpleListBox() override;

    // Rows. Each of these makes the native part first if it does not exist yet, the getters
    // too: making it changes nothing that they answer.

    /// The number of rows.
    int Count() const;
    /// Rebuilds the list with `value` rows, the first on top and selected, also when the count
    /// does not change.
    void SetCount(int value);
    /// The selected row, -1 when none.
    int ItemIndex() const;
    /// Selects `value` (-1: none) when it is not selected already, scrolling it into view;
    /// raises no event.
    void SetItemIndex(int value);
    /// The first visible row.
    int TopIndex() const;
    /// Scrolls so that `value` is on top, as far as the scroll range allows.
    void SetTopIndex(int value);
    /// Replaces all rows by `count` empty rows (none when `count` is 0 or less), then sets the
    /// top row and the selection, with redrawing suspended throughout and one repaint at the
    /// end. Throws EOutOfResources "InsertLineError" when the list refuses a row; the rows taken
    /// before remain and the top row and selection are not set.
    void ResetRows(int count, int top, int index);
    /// The row under `pos` (client coordinates); below the last row -1 when `existing`, else
    /// Count(); outside the client area -1.
    int ItemAtPos(TPoint pos, bool existing) const;
    /// The rectangle of `row` in client coordinates.
    TRect ItemRect(int row) const;
    /// Suspends redrawing; nests.
    void BeginUpdate();
    /// Ends one BeginUpdate; the outermost resumes redrawing and repaints at once. Calls must
    /// be balanced: the count is not clamped.
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

    /// A row was chosen; raises OnChoice. `index` is -1 for Enter while no row is selected.
    virtual void DoChoice(int index);
    /// Paints one row on Canvas(): raises OnDrawItem when assigned, otherwise fills the row
    /// with the brush and writes its number two pixels from its left edge.
    virtual void DrawItem(int index, TRect rect, TOwnerDrawState state);

    /// The surface for row painting; it draws only while a row is being painted.
    TCanvas& Canvas() { return *canvas_; }
    /// Paints the rows from TopIndex() down onto `painter`, each ItemHeight() high and as wide
    /// as the control, until the control's height is filled; without selection or focus.
    void PaintTo(QPainter& painter);

    // Settings.

    TBorderStyle BorderStyle() const { return borderStyle_; }
    /// A single border is a sunken client edge under Ctl3D and a one-pixel line without it.
    void SetBorderStyle(TBorderStyle value);
    TColor ColorSel() const { return colorSel_; }
    void SetColorSel(TColor value);
    TColor ColorSelText() const { return colorSelText_; }
    void SetColorSelText(TColor value);
    /// Whether the focused row is framed by the focus rectangle.
    bool FocusRect() const { return focusRect_; }
    void SetFocusRect(bool value);
    int ItemHeight() const { return itemHeight_; }
    /// Ignores values of 0 or less.
    void SetItemHeight(int value);
    bool IntegralHeight() const { return integralHeight_; }
    /// Lets the list shrink its height to whole rows.
    void SetIntegralHeight(bool value);
    bool ScrollBarAlways() const { return scrollBarAlways_; }
    /// Shows the scroll bar, disabled, also while all rows fit.
    void SetScrollBarAlways(bool value);

    /// The row count, top row and selection taken when the native part was last destroyed.
    int SavedCount() const { return savedCount_; }
    int SavedTopIndex() const { return savedTopIndex_; }
    int SavedItemIndex() const { return savedItemIndex_; }

    // The native part.

    bool HandleAllocated() const { return native_ != nullptr; }
    /// The native part, made when it does not exist yet.
    TNativeListBox& Handle();
    const TNativeListBox& Handle() const;
    void HandleNeeded();
    /// Destroys the native part and makes it anew, keeping the rows, the top row and the
    /// selection; does nothing while there is none.
    void RecreateWnd();
    /// The number of rows the native part takes (by default as many as a row number counts).
    int RowCapacity() const { return rowCapacity_; }
    void SetRowCapacity(int value);

    QSize sizeHint() const override;

    // Accessibility. Screen readers see the list and its rows through TListBoxAccessible.

    /// What a screen reader takes the control for: a list, unless a subclass shows a tree.
    virtual QAccessible::Role AccessibleRole() const { return QAccessible::List; }
    /// What a screen reader takes each row for: a list item, unless a subclass shows a tree.
    virtual QAccessible::Role RowAccessibleRole() const { return QAccessible::ListItem; }
    /// The name a screen reader reads for `row`; by default its number, as DrawItem writes it.
    virtual QString RowAccessibleName(int row) const;
    /// What a screen reader reads after the name of `row`; by default nothing.
    virtual QString RowAccessibleDescription(int row) const;
    /// Adds what a screen reader should know of `row` beyond its selection and focus, such as
    /// whether it can be expanded; by default nothing.
    virtual void RowAccessibleState(int row, QAccessible::State& state) const;
    /// Selects `row` as a click on it does, with the selection-change notification.
    void SelectRowAsUser(int row);

    TChoiceEvent OnChoice;
    TDrawItemEvent OnDrawItem;

protected:
    // What a subclass that changes rows in place tells a screen reader. Each does nothing while
    // no screen reader listens or the list is hidden.

    /// `count` rows were inserted at `first`: the rows from there on are new to a reader.
    void AccessibleRowsInserted(int first, int count);
    /// The `count` rows from `first` are about to be removed; called while they still exist.
    void AccessibleRowsRemoving(int first, int count);
    /// The `count` rows from `first` were removed.
    void AccessibleRowsRemoved(int first, int count);
    /// Every row may stand for something else now.
    void AccessibleRowsReset();
    /// Whether a screen reader listens and the list is on the screen for it, so that the calls
    /// above reach it.
    bool AccessibleRowsShown() const;
    /// The states `changed` of `row` changed, and with them its name.
    void AccessibleRowChanged(int row, QAccessible::State changed);

    /// The style of the native part, composed from the settings.
    virtual void CreateParams(TCreateParams& params);
    /// Makes the native part and gives it back the rows saved at its last destruction.
    virtual void CreateWnd();
    /// Saves the rows, the top row and the selection, then destroys the native part.
    virtual void DestroyWnd();
    /// Answers the native part's measure request: ItemHeight().
    virtual int MeasureItemRequest();
    /// Paints one draw request of the native part (or of PaintTo) on its surface.
    void DrawItemRequest(const TDrawItemStruct& request) override;
    /// Takes a notification of the native part: a selection change raises Click, a double
    /// click DblClick.
    virtual void Command(TListNotification code);

    void MouseDown(TMouseButton button, TShiftState shift, TPoint pos) override;
    void MouseMove(TShiftState shift, TPoint pos) override;
    void MouseUp(TMouseButton button, TShiftState shift, TPoint pos) override;
    void KeyDown(int& key, TShiftState shift) override;
    void KeyPress(QChar& key) override;
    void DragCanceled() override;
    void Ctl3DChanged() override;
    void DoEnter() override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // TNativeListBoxHost.
    int MeasureItem() override { return MeasureItemRequest(); }
    void Notification(TListNotification code) override { Command(code); }
    QSize ClientSize() const override;
    TColor BackgroundColor() const override { return Color(); }
    void InvalidateClient() override;
    void ScrollInfoChanged() override;
    void RedrawChanged(bool redraw) override;

    void ApplyWindowStyle(const TCreateParams& params);
    /// Tells a screen reader which row has the focus and the selection now.
    void NotifyAccessibleRow();
    /// Tells the table of a screen reader that the `count` rows from `first` came or went.
    void AccessibleRowsMoved(QAccessibleTableModelChangeEvent::ModelChangeType type, int first,
                             int count);
    void ApplyIntegralHeight();

    std::unique_ptr<TNativeListBox> native_;
    std::unique_ptr<TCanvas> canvas_;
    TBorderStyle borderStyle_ = bsSingle;
    TColor colorSel_ = clHighlight;
    TColor colorSelText_ = clHighlightText;
    bool focusRect_ = false;
    int itemHeight_ = 16;
    bool integralHeight_ = false;
    bool scrollBarAlways_ = false;
    int savedCount_ = 0;
    int savedTopIndex_ = 0;
    int savedItemIndex_ = 0;
    int updateCount_ = 0;
    int rowCapacity_ = TNativeListBox::MaxRows;
    bool syncingScrollBar_ = false;
    bool fittingHeight_ = false;
};
