/*
 * Hands Qt's accessibility layer fixed Russian names for five controls, reached through the form's
 * own members, so both panes and the two other tree views must already exist when the function
 * runs.
 */
#include "Main/AccessibleNames.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "Main/TLeftPane.h"
#include "Main/TMainForm.h"
#include "Main/TRightPane.h"
#include "VMTree/VMTree.h"

void NameForScreenReaders(TMainForm& form) {
    form.Panel1->VMTreeView1->setAccessibleName(QStringLiteral("Дерево папок"));
    // The popup's "Дерево папок 1" shows tbTree1, which holds VMTreeView3.
    form.VMTreeView3->setAccessibleName(QStringLiteral("Дерево папок 1"));
    form.VMTreeView2->setAccessibleName(QStringLiteral("Дерево папок 2"));
    form.pnDataView->Memo1->setAccessibleName(QStringLiteral("Текст записи"));
    form.pnDataView->Img1->setAccessibleName(QStringLiteral("Картинка записи"));
}
