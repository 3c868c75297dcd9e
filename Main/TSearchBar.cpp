/*
 * Turns keys and clicks in the search strip into two callbacks and searches nothing itself. Enter
 * passes the typed text to OnSearch; the close button hides the strip and then calls OnClose, and
 * Escape in the field takes the same path through eventFilter. Either callback may be left unset.
 * The strip starts hidden until Open shows it.
 */
#include "Main/TSearchBar.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "Main/FormStyle.h"
#include "toolkit/TApplicationGuard.h"

TSearchBar::TSearchBar(QWidget* parent) : QFrame(parent) {
    setObjectName("pnSearch");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    FormStyle::SetBackground(this, clBtnHighlight);
    lbSearchPlace = new QLabel(this);
    lbSearchPlace->setObjectName("lbSearchPlace");
    lbSearchPlace->setWordWrap(true);
    edSearch = new QLineEdit(this);
    edSearch->setObjectName("edSearch");
    edSearch->setPlaceholderText(QStringLiteral("Слова для поиска"));
    edSearch->setAccessibleName(QStringLiteral("Поиск в папке"));
    edSearch->installEventFilter(this);
    btSearchClose = new QToolButton(this);
    btSearchClose->setObjectName("btSearchClose");
    btSearchClose->setText(QStringLiteral("×"));
    btSearchClose->setToolTip(QStringLiteral("Закрыть поиск"));
    btSearchClose->setAutoRaise(true);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 3, 3, 4);
    layout->setSpacing(3);
    layout->addWidget(lbSearchPlace, 0, 0);
    layout->addWidget(btSearchClose, 0, 1, Qt::AlignTop);
    layout->addWidget(edSearch, 1, 0, 1, 2);

    connect(edSearch, &QLineEdit::returnPressed, this, TApplicationGuard::Guarded([this] {
                if (OnSearch) {
                    OnSearch(edSearch->text());
                }
            }));
    connect(btSearchClose, &QToolButton::clicked, this, TApplicationGuard::Guarded([this] {
                // Hidden first, so that OnClose already finds the strip closed.
                hide();
                if (OnClose) {
                    OnClose();
                }
            }));
    hide();
}

void TSearchBar::Open(const QString& folder) {
    // Replaces whatever the last search reported in the line.
    Tell(QStringLiteral("Поиск в «%1»").arg(folder));
    show();
    // Focus comes after show, because a hidden field cannot take it at once.
    edSearch->setFocus();
    edSearch->selectAll();
}

void TSearchBar::Tell(const QString& text) {
    lbSearchPlace->setText(text);
}

QString TSearchBar::Typed() const {
    return edSearch->text();
}

bool TSearchBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edSearch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Clicking the button keeps closing in one place. Returning true ends the key press here,
        // so neither the field nor its parents see the Escape.
        btSearchClose->click();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
