#pragma once

#include <QString>

class QMainWindow;
class QToolBar;
class QToolButton;

/// The three toolbars docked in the top row of the main window, `tbMain`, `tbCommands` and
/// `tbEdit`, with every button under its form name. Each toolbar can be dragged to any edge of
/// the window or floated. Buttons are 35 x 35 and show their hint as a tooltip.
class TMainToolbars {
public:
    /// Builds the toolbars and docks them, in this order, in the top area of `window`.
    explicit TMainToolbars(QMainWindow* window);

    QToolBar* tbMain;
    QToolButton* ToolbarButton978;
    QToolButton* ToolbarButton977;
    QToolButton* tbFolder;
    QToolButton* ToolbarButton975;

    QToolBar* tbCommands;
    QToolButton* ToolbarButton9746;
    QToolButton* ToolbarButton971;
    QToolButton* tbE;
    QToolButton* tb1;
    QToolButton* tbNote;
    QToolButton* tbS;
    QToolButton* ToolbarButton9724;

    QToolBar* tbEdit;
    QToolButton* ToolbarButton9713;
    QToolButton* ToolbarButton9711;
    QToolButton* ToolbarButton9710;
    QToolButton* ToolbarButton979;
    QToolButton* ToolbarButton972;

    /// Tells every toolbar button under the pointer that the pointer left it, as a popup that
    /// takes the pointer should; the next move of the pointer lights the button again.
    void DropHover();

private:
    static QToolBar* MakeToolbar(QMainWindow* window, const char* name, const QString& caption);
    static QToolButton* AddButton(QToolBar* toolbar, const char* name, const QString& hint);
    static void AddSeparator(QToolBar* toolbar);
};
