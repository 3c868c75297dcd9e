/*
 * Makes frames and labels and gives the frames their colour through a TSurfaceColor object
 * attached to the widget. Both frame makers end in SetBackground, while sizes and positions of
 * frames are left to the caller.
 */
#include "Main/FormStyle.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>

#include "Main/TSurfaceColor.h"

namespace FormStyle {

void SetBackground(QWidget* widget, TColor color) {
    // Removing the earlier colour object first lets a background be set again; on the first call
    // this deletes null, which does nothing.
    delete widget->findChild<TSurfaceColor*>(QString(), Qt::FindDirectChildrenOnly);
    new TSurfaceColor(widget, color);
}

QFrame* MakePanel(QWidget* parent, const char* name, TColor background) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(1);
    SetBackground(panel, background);
    return panel;
}

QFrame* MakeLine(QWidget* parent, const char* name, TColor color) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameStyle(QFrame::NoFrame);
    SetBackground(line, color);
    return line;
}

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(x, y);
    label->adjustSize();
    return label;
}

}  // namespace FormStyle
