#pragma once

#include <QFrame>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QToolButton;
class TVMItemImage;

/// The right pane of the main window, `pnDataView`: the header strip with the selected item's
/// icon, its date and the word-wrap box; the product panel, the folder panel and the picture
/// panel, each shown only for the items it belongs to; and the text editor between them.
/// Panels stacked at the top take no room while hidden.
class TRightPane : public QFrame {
    Q_OBJECT
public:
    explicit TRightPane(QWidget* parent = nullptr);

    QFrame* Panel3;
    TVMItemImage* VMItemImage;
    QLabel* Label1;
    QFrame* Shape2;
    QCheckBox* cbWordWrap;
    QFrame* shVM;
    QFrame* pnVMinfo;
    QLabel* Image1;
    QLabel* Label3;
    QFrame* pnFolder;
    QLabel* Label2;
    QLabel* lbTotalNoteCount;
    QFrame* Panel4;
    QToolButton* ToolbarButton973;
    QPlainTextEdit* Memo1;
    QFrame* pnImage;
    QFrame* Shape13;
    QFrame* Shape12;
    QScrollArea* ScrollBox1;
    QLabel* Img1;

private:
    void BuildHeader();
    void BuildInfoPanel();
    void BuildFolderPanel();
    void BuildMemo();
    void BuildImagePanel();
};
