/*
 * Stacks a header strip, a line and a tree in a column without gaps. Controls inside the header
 * are placed by coordinates instead of a layout. TMainForm copies most of the public pointers and
 * attaches the click handlers.
 */
#include "Main/TLeftPane.h"

#include <QLabel>
#include <QVBoxLayout>

#include "Main/FormStyle.h"
#include "VMTree/VMTree.h"
#include "itemimage/TVMItemImage.h"

TLeftPane::TLeftPane(QWidget* parent) : QFrame(parent) {
    setObjectName("Panel1");
    setFrameStyle(QFrame::NoFrame);
    BuildHeader();
    Shape1 = FormStyle::MakeLine(this, "Shape1", clBtnFace);
    Shape1->setFixedHeight(2);
    VMTreeView1 = new TVMTreeView(this);
    VMTreeView1->setObjectName("VMTreeView1");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel6);
    layout->addWidget(Shape1);
    layout->addWidget(VMTreeView1, 1);

    // BuildHeader() made the buttons before the tree existed, so they receive it here.
    for (TVMItemImage* button : {btGoSearch, btGoPrinter, btGoClipboard, btGoTrash}) {
        button->SetVMTreeView(VMTreeView1);
    }
}

void TLeftPane::BuildHeader() {
    Panel6 = FormStyle::MakePanel(this, "Panel6", clBtnHighlight);
    Panel6->setFixedHeight(22);
    // Panel6 must exist by now, as it is the buttons' parent. The steps of 20 equal the button
    // width, so they touch and end at 83.
    btGoSearch = MakeGoButton("btGoSearch", 3, vmSearch);
    btGoPrinter = MakeGoButton("btGoPrinter", 23, vmPrinter);
    btGoClipboard = MakeGoButton("btGoClipboard", 43, vmClipboard);
    btGoTrash = MakeGoButton("btGoTrash", 63, vmTrash);
    // A starting text, replaced when TMainForm::VMTreeView1Choice writes the real count.
    lbItemCount = new QLabel(QStringLiteral("10 объектов"), Panel6);
    lbItemCount->setObjectName("lbItemCount");
    lbItemCount->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbItemCount->setGeometry(88, 4, 177, 13);
}

TVMItemImage* TLeftPane::MakeGoButton(const char* name, int x, TVMItemType type) {
    auto* button = new TVMItemImage(Panel6);
    button->setObjectName(name);
    button->setGeometry(x, 2, 20, 17);
    button->SetItemType(type);
    return button;
}
