/*
 * Ties a widget's palette to one TColor: the palette is built at construction and rebuilt when the
 * event filter sees the application palette change.
 */
#include "Main/TSurfaceColor.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

TSurfaceColor::TSurfaceColor(QWidget* widget, TColor color)
    : QObject(widget), widget_(widget), color_(color) {
    widget_->installEventFilter(this);
    // A plain child widget does not paint its Window colour by itself.
    widget_->setAutoFillBackground(true);
    Apply();
}

bool TSurfaceColor::eventFilter(QObject* watched, QEvent* event) {
    // PaletteChange is not handled here, because setPalette in Apply sends that event itself and
    // would lead back into Apply.
    if (watched == widget_ && event->type() == QEvent::ApplicationPaletteChange) {
        Apply();
    }
    return QObject::eventFilter(watched, event);
}

void TSurfaceColor::Apply() {
    // The roles not set here (the selection's, the disabled text's) come from the desktop's
    // palette as it is now.
    QPalette palette = QApplication::palette(widget_);
    const QColor surface = ColorToQColor(color_);
    const QColor text = ColorToQColor(TextColorOn(color_));
    // Base is the background of text editors and similar widgets, Window that of plain ones, so
    // both get the surface colour.
    palette.setColor(QPalette::Window, surface);
    palette.setColor(QPalette::Base, surface);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
    }
    widget_->setPalette(palette);
}
