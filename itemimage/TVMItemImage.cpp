#include "itemimage/TVMItemImage.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <array>

#include "VMTree/TVMTreeView.h"
#include "itemimage/TVMItemImageAccessible.h"
#include "toolkit/TApplicationGuard.h"
#include "toolkit/TCanvas.h"
#include "toolkit/TImageList.h"

namespace {

// The colour a hovered icon is blended toward.
constexpr TColor HoverBlend = 0xC5010B;

// The image slot of each fixed kind, by the kind's ordinal; vmCurrentItem has none.
constexpr std::array<int, 10> SlotOfType{
    -1,            // vmCurrentItem
    IdxVM,         // vmVM
    IdxTrash,      // vmTrash
    IdxSearch,     // vmSearch
    IdxPrinter,    // vmPrinter
    IdxClipboard,  // vmClipboard
    IdxFolder,     // vmFolder
    IdxNote,       // vmNote
    IdxVMF,        // vmVMF
    IdxAlias,      // vmAlias
};

// Puts the blend colour of an image list back as it was when the guard was made.
class TBlendColorGuard {
public:
    explicit TBlendColorGuard(TImageList& images) : images_(images), saved_(images.BlendColor()) {}
    ~TBlendColorGuard() { images_.SetBlendColor(saved_); }
    TBlendColorGuard(const TBlendColorGuard&) = delete;
    TBlendColorGuard& operator=(const TBlendColorGuard&) = delete;

private:
    TImageList& images_;
    TColor saved_;
};

}  // namespace

TVMItemImage::TVMItemImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(16, 16);
    static const bool accessible = [] {
        QAccessible::installFactory(&TVMItemImageAccessible::Factory);
        return true;
    }();
    (void)accessible;
}

void TVMItemImage::SetVMTreeView(TVMTreeView* value) {
    if (treeView_ == value) {
        return;
    }
    disconnect(treeViewDestroyed_);
    treeView_ = value;
    if (treeView_ != nullptr) {
        treeViewDestroyed_ =
            connect(treeView_, &QObject::destroyed, this, [this] { treeView_ = nullptr; });
    }
}

void TVMItemImage::SetItemType(TVMItemType value) {
    if (itemType_ != value) {
        itemType_ = value;
    }
}

TColor TVMItemImage::Color() const {
    if (!parentColor_) {
        return color_;
    }
    const QWidget* parent = parentWidget();
    if (parent == nullptr) {
        return clWindow;
    }
    return ColorFromQColor(parent->palette().color(parent->backgroundRole()));
}

void TVMItemImage::SetColor(TColor value) {
    if (parentColor_ || color_ != value) {
        color_ = value;
        parentColor_ = false;
        update();
    }
}

void TVMItemImage::SetParentColor(bool value) {
    if (parentColor_ != value) {
        parentColor_ = value;
        update();
    }
}

void TVMItemImage::SetMouseInside(bool value) {
    if (mouseInside_ == value) {
        return;
    }
    mouseInside_ = value;
    const QScopedValueRollback<bool> hoverRepaint(hoverRepaint_, true);
    repaint();
}

// Painting.

void TVMItemImage::Paint(TCanvas& canvas) {
    const TRect whole{0, 0, width(), height()};
    canvas.Brush().SetColor(Color());
    canvas.Brush().SetStyle(bsSolid);
    if (!hoverRepaint_) {
        canvas.FillRect(whole);
    }
    if (!CanDrawIcon()) {
        canvas.Pen().SetColor(clBlack);
        canvas.Rectangle(whole);
        return;
    }
    DrawIcon(canvas);
}

bool TVMItemImage::CanDrawIcon() const {
    if (treeView_ == nullptr || treeView_->Store() == nullptr || treeView_->Images() == nullptr) {
        return false;
    }
    // DrawSelectedIcon needs a selected row; without one the button shows the outline, as it
    // does while it has nothing to stand for.
    return itemType_ != vmCurrentItem || treeView_->ItemIndex() >= 0;
}

void TVMItemImage::DrawIcon(TCanvas& canvas) {
    TImageList& images = *treeView_->Images();
    // The icon's transparent pixels take the button's colour, so that the icon covers its
    // square in both styles; the tree view sets its own colour again before each row.
    images.SetBkColor(Color());
    const TBlendColorGuard restoreBlend(images);
    images.SetBlendColor(HoverBlend);
    const TDrawingStyle style = mouseInside_ ? dsSelected : dsNormal;
    if (itemType_ == vmCurrentItem) {
        treeView_->DrawSelectedIcon(0, 0, canvas, style);
    } else if (itemType_ < SlotOfType.size()) {
        treeView_->DrawImage(SlotOfType[itemType_], 0, 0, canvas, style);
    }
}

void TVMItemImage::paintEvent(QPaintEvent* /*event*/) {
    TApplicationGuard::Run([this] {
        QPainter painter(this);
        TCanvas canvas;
        canvas.Attach(&painter);
        Paint(canvas);
    });
}

// Hover.

void TVMItemImage::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    TApplicationGuard::Run([this] { SetMouseInside(true); });
}

void TVMItemImage::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    TApplicationGuard::Run([this] { SetMouseInside(false); });
}

// Mouse. Qt holds the pointer for the button from a press to its release, so the release comes
// here wherever it happens; it is a click when it happens over the button.

void TVMItemImage::Click() {
    if (OnClick) {
        OnClick(this);
    }
}

void TVMItemImage::DblClick() {
    if (OnDblClick) {
        OnDblClick(this);
    }
}

void TVMItemImage::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) {
        OnMouseDown(this, button, shift, x, y);
    }
}

void TVMItemImage::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) {
        OnMouseMove(this, shift, x, y);
    }
}

void TVMItemImage::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) {
        OnMouseUp(this, button, shift, x, y);
    }
}

void TVMItemImage::mousePressEvent(QMouseEvent* event) {
    TMouseButton button = mbLeft;
    if (!MouseButtonFromQt(event->button(), button)) {
        return;
    }
    TApplicationGuard::Run([&] {
        if (button == mbLeft) {
            clicked_ = true;
        }
        const QPoint p = event->position().toPoint();
        MouseDown(button, ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y());
    });
}

void TVMItemImage::mouseDoubleClickEvent(QMouseEvent* event) {
    TMouseButton button = mbLeft;
    if (!MouseButtonFromQt(event->button(), button)) {
        return;
    }
    // The second press of a double click raises OnDblClick and a press marked ssDouble; its
    // release is no click.
    TApplicationGuard::Run([&] {
        if (button == mbLeft) {
            DblClick();
        }
        TShiftState shift = ShiftStateFromQt(event->modifiers(), event->buttons());
        shift.Include(ssDouble);
        const QPoint p = event->position().toPoint();
        MouseDown(button, shift, p.x(), p.y());
    });
}

void TVMItemImage::mouseMoveEvent(QMouseEvent* event) {
    TApplicationGuard::Run([&] {
        const QPoint p = event->position().toPoint();
        MouseMove(ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y());
    });
}

void TVMItemImage::mouseReleaseEvent(QMouseEvent* event) {
    TMouseButton button = mbLeft;
    if (!MouseButtonFromQt(event->button(), button)) {
        return;
    }
    TApplicationGuard::Run([&] {
        const QPoint p = event->position().toPoint();
        if (button == mbLeft && clicked_) {
            clicked_ = false;
            if (rect().contains(p)) {
                Click();
            }
        }
        MouseUp(button, ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y());
    });
}
