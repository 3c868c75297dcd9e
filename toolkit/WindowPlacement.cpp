/*
 * PlaceOnScreen reads the sizes from the live window and screen and passes them to FittedGeometry,
 * which does the arithmetic on plain values.
 */
#include "toolkit/WindowPlacement.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

QRect FittedGeometry(QSize wanted, QSize least, QRect available, QMargins frame) {
    const QSize room = available.size().shrunkBy(frame);
    // The least size is applied last, so it wins over the room: with 600 high, a 30 title bar and
    // least 700, height stays 700 and the framed window starts at the area's top.
    const QSize size = wanted.boundedTo(room).expandedTo(least);
    const QSize framed = size.grownBy(frame);
    // Centred, but never above or left of the area: there the title bar and menus would be
    // out of reach.
    const int left = available.left() + std::max(0, (available.width() - framed.width()) / 2);
    const int top = available.top() + std::max(0, (available.height() - framed.height()) / 2);
    return QRect(QPoint(left + frame.left(), top + frame.top()), size);
}

void PlaceOnScreen(QWidget& window, const QScreen& screen) {
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
    window.setGeometry(FittedGeometry(window.size(), least, screen.availableGeometry(),
                                      QMargins(0, titleBar, 0, 0)));
}
