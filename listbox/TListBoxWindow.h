#pragma once

#include <QAbstractScrollArea>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <cstdint>

#include "listbox/TListDragTracker.h"
#include "toolkit/TColor.h"
#include "toolkit/TControlEvents.h"
#include "toolkit/TFont.h"
#include "toolkit/TPoint.h"

enum TDragMode : std::uint8_t { dmManual, dmAutomatic };

/// The windowed control under the list box: a scroll area whose viewport is the client area,
/// with the toolkit's standard settings (colour, font, 3-D look, tab stop, drag mode, popup
/// menu, hint) and events. Qt's input arrives at virtual handlers (MouseDown, KeyPress, ...)
/// that a subclass overrides to do its own processing around the inherited one, which raises
/// the event. Every handler runs through the application guard.
class TListBoxWindow : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TListBoxWindow(QWidget* parent = nullptr);
    ~TListBoxWindow() override;

    /// The background colour of the client area.
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& value);
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool value);
    TDragMode DragMode() const { return dragMode_; }
    /// dmAutomatic begins a drag at every left press, which starts once the pointer moves.
    void SetDragMode(TDragMode value);
    /// Whether Tab reaches the control (a click always focuses it).
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);
    QMenu* PopupMenu() const { return popupMenu_; }
    /// The menu shown on a right click; not owned.
    void SetPopupMenu(QMenu* value);
    const QString& Hint() const { return hint_; }
    void SetHint(const QString& value);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);

    /// Starts dragging the control: at once, or once the pointer has moved far enough with the
    /// button held. A left press that is under way is first ended by a release at the pointer.
    /// Raises OnStartDrag.
    void BeginDrag(bool immediate);
    /// True from BeginDrag to the end of the drag.
    bool Dragging() const { return drag_.Active(); }
    /// Ends the drag: dropped on the control under the pointer if `drop` and it accepts,
    /// cancelled otherwise. Raises OnEndDrag.
    void EndDrag(bool drop);
    /// Something is dragged over this control: answers through `accept` whether it may be
    /// dropped here; only an OnDragOver handler accepts, and it is asked with `accept` true.
    virtual void DragOver(QObject* source, int x, int y, TDragState state, bool& accept);
    /// Something was dropped on this control; raises OnDragDrop.
    virtual void DragDrop(QObject* source, int x, int y);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag;
    TStartDragEvent OnStartDrag;

protected:
    /// Raise OnClick and OnDblClick.
    virtual void Click();
    virtual void DblClick();
    /// A press; `shift` holds ssDouble for the second press of a double click. Raises
    /// OnMouseDown.
    virtual void MouseDown(TMouseButton button, TShiftState shift, TPoint pos);
    /// Raises OnMouseMove. Not called while a drag is under way.
    virtual void MouseMove(TShiftState shift, TPoint pos);
    /// Raises OnMouseUp.
    virtual void MouseUp(TMouseButton button, TShiftState shift, TPoint pos);
    /// Raises OnKeyDown; a handler may set `key` to 0.
    virtual void KeyDown(int& key, TShiftState shift);
    /// A typed character (Enter types 13); raises OnKeyPress.
    virtual void KeyPress(QChar& key);
    virtual void KeyUp(int& key, TShiftState shift);
    /// Raise OnEnter and OnExit when the control gains and loses the focus.
    virtual void DoEnter();
    virtual void DoExit();
    /// A drag begun by this control ended without a drop.
    virtual void DragCanceled();
    /// The 3-D look changed.
    virtual void Ctl3DChanged();

    /// True between a left press and its release.
    bool LeftButtonDown() const { return leftButtonDown_; }
    /// The last position of the pointer in client coordinates.
    TPoint PointerPos() const { return pointer_; }
    /// Where the pointer was when the drag last saw it, in client coordinates.
    TPoint DragPos() const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Press(QMouseEvent* event, bool twice);
    void FinishDrag(bool drop);
    void ApplyToolTip();

    TListDragTracker drag_;
    TColor color_ = clWindow;
    TFont font_;
    bool ctl3D_ = true;
    TDragMode dragMode_ = dmManual;
    bool tabStop_ = true;
    QPointer<QMenu> popupMenu_;
    QString hint_;
    bool showHint_ = false;
    bool leftButtonDown_ = false;
    TPoint pointer_;
};
