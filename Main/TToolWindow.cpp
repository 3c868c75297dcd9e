#include "Main/TToolWindow.h"

TToolWindow::TToolWindow(const char* name, const QString& caption, QSize clientSize,
                         QWidget* parent)
    : QDockWidget(caption, parent), clientSize_(clientSize) {
    setObjectName(name);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setFloating(true);
    hide();
}

void TToolWindow::SetContent(QWidget* content) {
    setWidget(content);
}

void TToolWindow::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    // The frame and the title bar are known only once the window is laid out for showing; the
    // first time it floats, it grows by them around the client size of its content.
    if (!sized_ && isFloating() && widget() != nullptr) {
        sized_ = true;
        const QSize frame = size() - widget()->size();
        resize(clientSize_ + frame);
    }
}
