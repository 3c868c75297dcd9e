#pragma once

#include <QFrame>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class TScrollBox;
class TVMItemImage;
class TVMNote;

/// The right pane of the main window, `pnDataView`: the header strip with the selected item's
/// icon, its date and the word-wrap box; the product panel, the folder panel and the picture
/// panel, each shown only for the items it belongs to; and the text editor between them.
/// Panels stacked at the top take no room while hidden.
class TRightPane : public QFrame {
    Q_OBJECT
public:
    explicit TRightPane(QWidget* parent = nullptr);

    /// Shows `item`: its text, its date, the folder panel with the count of a folder that is not
    /// the root, the picture of a picture note, the product panel for the root; then repaints
    /// the item icon. The panels are laid out once, at the end. With `keepText`, as in the
    /// working window, the editor holds the item's own text also for a picture note whose file
    /// is missing, so that it can be edited, and the picture panel says that the file is missing.
    void ShowItem(const TVMNote& item, bool keepText = false);

    /// A picture note is an item whose title begins with exactly "img" (lower case): the
    /// store's rule, `TPictureItem`.
    static bool IsPictureItem(const TVMNote& item);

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
    TScrollBox* ScrollBox1;
    QLabel* Img1;

private:
    void BuildHeader();
    void BuildInfoPanel();
    void BuildFolderPanel();
    void BuildMemo();
    void BuildImagePanel();
    void ShowPicture(const TVMNote& item, bool keepText);
};
