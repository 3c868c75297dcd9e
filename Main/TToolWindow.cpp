#include "Main/TToolWindow.h"

#include <QStyle>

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
    // The client size is that of the content; the frame and title bar come on top of it.
    content->resize(clientSize_);
    resize(clientSize_.width(), clientSize_.height() + content->geometry().top() +
                                    style()->pixelMetric(QStyle::PM_TitleBarHeight));
}
