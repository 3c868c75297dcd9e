#pragma once

#include <QFrame>

#include "itemimage/TVMItemType.h"

class QLabel;
class TVMItemImage;
class TVMTreeView;

/// The left pane of the main window, `Panel1`: a header strip with the four buttons that jump
/// to the special folders and the row count, a line, and the first tree view below them.
class TLeftPane : public QFrame {
    Q_OBJECT
public:
    explicit TLeftPane(QWidget* parent = nullptr);

    QFrame* Panel6;
    TVMItemImage* btGoSearch;
    TVMItemImage* btGoPrinter;
    TVMItemImage* btGoClipboard;
    TVMItemImage* btGoTrash;
    QLabel* lbItemCount;
    QFrame* Shape1;
    TVMTreeView* VMTreeView1;

private:
    void BuildHeader();
    TVMItemImage* MakeGoButton(const char* name, int x, TVMItemType type);
};
