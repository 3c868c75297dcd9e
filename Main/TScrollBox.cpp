/*
 * Keeps the scrolled widget just large enough for the controls shown on it. AddControl moves a
 * control onto the client and watches it, and the event filter refits the client when that control
 * is shown, hidden, moved or resized.
 */
#include "Main/TScrollBox.h"

#include <QEvent>

TScrollBox::TScrollBox(QWidget* parent) : QScrollArea(parent), client_(new QWidget) {
    client_->setObjectName("Client");
    client_->setAutoFillBackground(false);
    client_->resize(0, 0);
    setWidgetResizable(false);
    setWidget(client_);
}

void TScrollBox::AddControl(QWidget* control) {
    control->setParent(client_);
    control->move(0, 0);
    control->installEventFilter(this);
    FitClient();
}

bool TScrollBox::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Resize:
        case QEvent::Move:
            FitClient();
            break;
        default:
            break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void TScrollBox::FitClient() {
    QRect extent;
    for (const QWidget* control : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden, unlike isVisible, still counts a control whose window is not on screen yet.
        if (!control->isHidden()) {
            extent |= control->geometry();
        }
    }
    // QRect::right is left + width - 1, hence the + 1: a 100 by 50 control at the origin has right
    // 99 and bottom 49, giving 100 by 50.
    client_->resize(extent.isEmpty() ? QSize(0, 0)
                                     : QSize(extent.right() + 1, extent.bottom() + 1));
}
