#pragma once

#include <QMetaObject>
#include <QWidget>

#include "itemimage/TVMItemType.h"
#include "toolkit/TColor.h"
#include "toolkit/TControlEvents.h"

class TCanvas;
class TVMTreeView;

/// A small picture button that shows the 16 x 16 icon of one kind of item, or of the item
/// selected in its tree view, from that view's image list. While the pointer is over it the
/// icon is blended toward blue. Without a bound tree view (or, for vmCurrentItem, without a
/// selected row in it) it shows a black outline on its colour.
///
/// It paints its whole rectangle itself. A hover change repaints it at once without filling the
/// background, since the icon covers its square opaquely. Whoever shows the item it stands for
/// repaints it when that item changes; the button does not watch its tree view.
class TVMItemImage : public QWidget {
    Q_OBJECT

public:
    /// 16 x 16, vmCurrentItem, no tree view.
    explicit TVMItemImage(QWidget* parent = nullptr);

    /// The tree view whose image list and selection the button uses; not owned. Cleared when
    /// that view is destroyed.
    TVMTreeView* VMTreeView() const { return treeView_; }
    /// Takes `value` without repainting.
    void SetVMTreeView(TVMTreeView* value);
    TVMItemType ItemType() const { return itemType_; }
    /// Takes `value` without repainting: the new icon shows at the next paint.
    void SetItemType(TVMItemType value);

    /// Whether the pointer is over the button.
    bool MouseInside() const { return mouseInside_; }
    /// True only while the button repaints because MouseInside changed.
    bool HoverRepaint() const { return hoverRepaint_; }

    /// The background, also of the icon: the parent's background colour until a colour is set
    /// (clWindow without a parent).
    TColor Color() const;
    /// Sets the colour and stops following the parent's.
    void SetColor(TColor value);
    /// Whether the colour follows the parent's background; true until SetColor.
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);

    QSize sizeHint() const override { return QSize(16, 16); }

    /// Clicks the button as the pointer does (a screen reader's "press").
    void Press() { Click(); }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    /// Paints the button on `canvas`: the background unless this is a hover repaint, then the
    /// icon, or the black outline when there is none to show.
    virtual void Paint(TCanvas& canvas);
    /// Raises OnClick: the left button was released over the button after a press on it.
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetMouseInside(bool value);
    /// Whether there is an icon to draw: a tree view bound to a store, and for vmCurrentItem a
    /// selected row in it.
    bool CanDrawIcon() const;
    void DrawIcon(TCanvas& canvas);

    TVMTreeView* treeView_ = nullptr;
    QMetaObject::Connection treeViewDestroyed_;
    TVMItemType itemType_ = vmCurrentItem;
    bool mouseInside_ = false;
    bool hoverRepaint_ = false;
    TColor color_ = clWindow;
    bool parentColor_ = true;
    bool clicked_ = false;
};
