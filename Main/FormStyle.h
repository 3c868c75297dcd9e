#pragma once

#include <QString>

#include "toolkit/TColor.h"

class QFrame;
class QLabel;
class QWidget;

/// Small helpers that give the window's controls the looks the form asks for.
namespace FormStyle {

/// Fills the widget's background with `color` and writes its text in the colour that goes with
/// it; system colours follow the desktop's palette, also when it changes.
void SetBackground(QWidget* widget, TColor color);

/// A panel with a thin single-line border and the given background.
QFrame* MakePanel(QWidget* parent, const char* name, TColor background);

/// A line of the given thickness in `color`: a shape control drawn as a filled strip.
QFrame* MakeLine(QWidget* parent, const char* name, TColor color);

/// A label at (x, y) that takes the size of its text.
QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, const QString& text);

}  // namespace FormStyle
