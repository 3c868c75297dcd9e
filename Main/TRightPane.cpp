/*
 * Creates the controls of the pane once and refills them for each item shown. The constructor
 * calls the Build methods and stacks what they made in a vertical layout; from then on ShowItem
 * only changes contents and visibility. ShowItem writes the text and date, works out which panels
 * belong to the item and passes a picture note on to ShowPicture. ShowPicture may replace the text
 * that ShowItem has just put into Memo1, so the text has to be set before it runs.
 */
#include "Main/TRightPane.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "Main/FormStyle.h"
#include "Main/GlyphPixmap.h"
#include "Main/StampText.h"
#include "Main/TScrollBox.h"
#include "VM/VM.h"
#include "itemimage/TVMItemImage.h"
#include "picture/PictureLog.h"
#include "picture/TPictureLoader.h"
#include "resources/TPictures.h"
#include "toolkit/AnsiText.h"
#include "toolkit/TFont.h"

using FormStyle::MakeLabel;
using FormStyle::MakeLine;
using FormStyle::MakePanel;

TRightPane::TRightPane(QWidget* parent) : QFrame(parent) {
    setObjectName("pnDataView");
    setFrameStyle(QFrame::NoFrame);
    BuildHeader();
    shVM = MakeLine(this, "shVM", clBtnFace);
    shVM->setFixedHeight(2);
    BuildInfoPanel();
    BuildFolderPanel();
    BuildMemo();
    BuildImagePanel();

    // The Build methods must have run by now, because the layout takes the pointers they assign.
    // Memo1 alone has a stretch factor and gets the height the fixed strips leave: with only the
    // picture panel visible, 22 + 2 + 176 = 200 pixels are taken, so a pane 600 high gives the
    // editor 400.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel3);
    layout->addWidget(shVM);
    layout->addWidget(pnVMinfo);
    layout->addWidget(pnFolder);
    layout->addWidget(Memo1, 1);
    layout->addWidget(pnImage);
}

void TRightPane::BuildHeader() {
    Panel3 = MakePanel(this, "Panel3", clBtnHighlight);
    Panel3->setFixedHeight(22);
    VMItemImage = new TVMItemImage(Panel3);
    VMItemImage->setObjectName("VMItemImage");
    VMItemImage->setGeometry(6, 2, 17, 17);
    VMItemImage->SetItemType(vmCurrentItem);
    // The date is a sample that the first ShowItem replaces. The label starts at 26 and the
    // divider stands at 120, so a stamp has 94 pixels before it reaches the line.
    Label1 = MakeLabel(Panel3, "Label1", 26, 4, QStringLiteral("10.03.1998  23:45"));
    Shape2 = MakeLine(Panel3, "Shape2", clBlack);
    Shape2->setGeometry(120, 0, 1, 20);
    cbWordWrap = new QCheckBox(QStringLiteral("Перенос строк"), Panel3);
    cbWordWrap->setObjectName("cbWordWrap");
    cbWordWrap->setGeometry(128, 3, 97, 15);
    cbWordWrap->setChecked(true);
}

void TRightPane::BuildInfoPanel() {
    pnVMinfo = MakePanel(this, "pnVMinfo", clBtnHighlight);
    pnVMinfo->setFixedHeight(63);
    Image1 = new QLabel(pnVMinfo);
    Image1->setObjectName("Image1");
    Image1->setGeometry(8, 6, 100, 50);
    Image1->setPixmap(QPixmap::fromImage(TPictures::Logo()));
    Label3 = new QLabel(QStringLiteral("Corvanna"), pnVMinfo);
    Label3->setObjectName("Label3");
    Label3->setFont(TFont(QStringLiteral("Arial"), 16, TFontStyles{fsBold}).ToQFont());
    Label3->move(114, 8);
    Label3->adjustSize();
}

void TRightPane::BuildFolderPanel() {
    pnFolder = MakePanel(this, "pnFolder", clBtnHighlight);
    pnFolder->setFixedHeight(53);
    Label2 = MakeLabel(pnFolder, "Label2", 8, 4, QStringLiteral("Общее количество записей:"));
    lbTotalNoteCount = MakeLabel(pnFolder, "lbTotalNoteCount", 163, 4, "lbTotalNoteCount");
    Panel4 = MakePanel(pnFolder, "Panel4", clBtnFace);
    Panel4->setGeometry(10, 20, 86, 28);
    ToolbarButton973 = new QToolButton(Panel4);
    ToolbarButton973->setObjectName("ToolbarButton973");
    // One pixel in from each side of Panel4 (86 - 84 and 28 - 26 both leave 2), so the panel's
    // colour shows as a thin rim around the button.
    ToolbarButton973->setGeometry(1, 1, 84, 26);
    ToolbarButton973->setText(QStringLiteral("Удалить"));
    ToolbarButton973->setIcon(GlyphPixmap(TPictures::Glyph("ToolbarButton973")));
    ToolbarButton973->setIconSize(QSize(16, 16));
    ToolbarButton973->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolbarButton973->setAutoRaise(true);
    ToolbarButton973->setFocusPolicy(Qt::NoFocus);
    // Hidden until ShowItem meets a folder that is not the root. The product panel is not hidden
    // when built, so it is the one that shows before the first item.
    pnFolder->hide();
}

void TRightPane::BuildMemo() {
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setFont(TFont(QStringLiteral("Courier New"), 12).ToQFont());
    FormStyle::SetBackground(Memo1, clBtnHighlight);
    // Wrapping starts on to agree with cbWordWrap, which BuildHeader leaves checked; if one
    // starting value changes, the other must follow. Lines wrapped to the widget's width need no
    // sideways scrolling, hence no horizontal bar.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the editor for the next control, as it does in every other control.
    Memo1->setTabChangesFocus(true);
}

void TRightPane::BuildImagePanel() {
    pnImage = MakePanel(this, "pnImage", clWhite);
    pnImage->setFixedHeight(176);
    Shape13 = MakeLine(pnImage, "Shape13", clBlack);
    Shape13->setFixedHeight(1);
    Shape12 = MakeLine(pnImage, "Shape12", clBlack);
    Shape12->setFixedHeight(1);
    ScrollBox1 = new TScrollBox(pnImage);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setFrameStyle(QFrame::NoFrame);
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    FormStyle::SetBackground(ScrollBox1->viewport(), clBtnHighlight);
    ScrollBox1->horizontalScrollBar()->setTracking(true);
    ScrollBox1->verticalScrollBar()->setTracking(true);
    // Made without a parent, since AddControl below hands it to the scroll box, which then owns
    // it.
    Img1 = new QLabel;
    Img1->setObjectName("Img1");
    Img1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->AddControl(Img1);

    auto* layout = new QVBoxLayout(pnImage);
    // The margins and the two one-pixel lines take 4 of the panel's 176 pixels, which leaves up to
    // 172 for ScrollBox1.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(Shape13);
    layout->addWidget(ScrollBox1, 1);
    layout->addWidget(Shape12);
    pnImage->hide();
}

bool TRightPane::IsPictureItem(const TVMNote& item) {
    return TPictureItem::IsPicture(item);
}

void TRightPane::ShowItem(const TVMNote& item, bool keepText) {
    // The panels' visibility changes are laid out once, when the layout is enabled again, also
    // when a step fails.
    struct TLayoutSuspension {
        QLayout* layout;
        explicit TLayoutSuspension(QLayout* l) : layout(l) { layout->setEnabled(false); }
        ~TLayoutSuspension() {
            // Enabling has to come first: activate does nothing on a disabled layout. Activating
            // here places the panels at once instead of on a later pass of the event loop.
            layout->setEnabled(true);
            layout->activate();
        }
    } suspension(layout());

    const auto* folder = dynamic_cast<const TVMFolder*>(&item);
    const bool root = dynamic_cast<const TVestamoor*>(&item) != nullptr;
    Memo1->setPlainText(AnsiToQString(item.Text()));
    Label1->setText(StampText(item.Stamp()));
    Label1->adjustSize();
    // A plain note fails both casts and gets neither panel. The root is excluded by its own test,
    // so it shows the product panel and no count, even where the folder cast succeeds.
    const bool folderPanel = folder != nullptr && !root;
    if (folderPanel) {
        lbTotalNoteCount->setText(QString::number(folder->TotalCount()));
        lbTotalNoteCount->adjustSize();
    }
    // Decided on its own, not as an alternative to the folder and root cases above.
    const bool picture = IsPictureItem(item);
    if (picture) {
        ShowPicture(item, keepText);
    }
    // Each panel is set both ways on every call, so none stays behind from the item shown before.
    // The picture is already in place when its panel appears.
    pnFolder->setVisible(folderPanel);
    pnImage->setVisible(picture);
    pnVMinfo->setVisible(root);
    // The icon is handed no item here, so it has to be told to redraw; repaint does so immediately
    // rather than queueing it.
    VMItemImage->repaint();
}

void TRightPane::ShowPicture(const TVMNote& item, bool keepText) {
    // Nothing that goes wrong with a picture is reported: the image keeps what it showed. The
    // reason goes to the picture log, for whoever asks why a picture does not show.
    // The store's rule finds the file, also beside the store file that holds the note.
    const QString fileName = QFile::decodeName(TPictureItem::Find(item).c_str());
    try {
        if (fileName.isEmpty()) {
            if (keepText) {
                Img1->setPixmap(QPixmap());
                Img1->setText(QStringLiteral("Error: File not Found"));
                // The label may still have the size of the last picture; fitting it to the message
                // keeps the scroll range from staying that large.
                Img1->adjustSize();
                Img1->show();
                return;
            }
            // Overwrites the text ShowItem set: a note titled "img7" whose file is missing reads
            // "img7" with the error on the line below.
            Memo1->setPlainText(AnsiToQString(item.Title()) +
                                QStringLiteral("\nError: File not Found"));
            Img1->hide();
            return;
        }
        Img1->show();
        // Load throws when the file cannot be read, is too large, has an unknown extension or does
        // not decode. It runs before the label's size or pixmap is touched, so a failure leaves
        // both as they were.
        QImage image = TPictureLoader::Load(fileName);
        // The size must be read before the image is moved from below. The label takes the
        // picture's full size, say 640 x 480, and the scroll box derives its range from that.
        Img1->resize(image.size());
        // Handed over, not copied: the pixmap takes the decoded image's memory as it is.
        Img1->setPixmap(QPixmap::fromImage(std::move(image)));
    } catch (const std::exception& e) {
        // Not thrown on, so ShowItem continues and still sets the visibility of the panels.
        qCInfo(PictureLog).noquote() << "Cannot show" << fileName << "-" << e.what();
    }
}
