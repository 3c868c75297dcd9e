#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

/// The main window's menu bar, `MainMenu1`: File, Edit, View and Help with every item under
/// its form name. Items have no shortcuts and no access keys. Only the items that the window
/// connects do anything; the others are there for the commands still to come.
class TMainMenu : public QMenuBar {
    Q_OBJECT
public:
    explicit TMainMenu(QWidget* parent = nullptr);

    QMenu* File1;
    QAction* Open1;
    QAction* Save1;
    QAction* Print1;
    QAction* MoveToTrash1;
    QAction* CloseWindow1;
    QAction* GetInfo1;
    QMenu* Label4;
    QAction* N1FirstLabel1;
    QAction* N2SecondLabel1;
    QAction* Sharing1;
    QAction* Duplicate1;
    QAction* MakeAlias1;
    QAction* PutAway1;
    QAction* Find1;
    QAction* ShowOriginal1;
    QAction* PageSetup1;
    QAction* PrintWindow1;
    QAction* Exit1;

    QMenu* Edit1;
    QAction* Undo1;
    QAction* Cut1;
    QAction* Copy1;
    QAction* Paste1;
    QAction* Clear1;
    QAction* SelectAll1;
    QAction* ShowClipboard1;
    QAction* InvertSelection1;

    QMenu* View1;
    QAction* MSelectItemTimer;
    QAction* MOffSceenDrawing;
    QAction* MFillRectonDrawing;
    QAction* asText1;
    QAction* asButtons1;
    QAction* asList1;
    QAction* asWindow1;
    QAction* asPopupWindow1;
    QAction* CleanUp1;
    QMenu* Arrange1;
    QAction* Arrange2;
    QAction* ViewOptions1;

    QMenu* Help1;
    QAction* Help2;
    QAction* About1;

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildFile();
    void BuildEdit();
    void BuildView();
    void BuildHelp();
};
