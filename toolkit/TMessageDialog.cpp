#include "toolkit/TMessageDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "toolkit/TPlainTextFill.h"

namespace {

// A message wider than this share of the screen wraps, as the standard box's does.
constexpr double MaxWidthShare = 0.5;

QStyle::StandardPixmap PixmapOf(QMessageBox::Icon icon) {
    return icon == QMessageBox::Critical ? QStyle::SP_MessageBoxCritical
                                         : QStyle::SP_MessageBoxInformation;
}

}  // namespace

TMessageDialog::TMessageDialog(QMessageBox::Icon icon, const QString& caption,
                               const QString& message, const QString& detail, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    setModal(true);

    auto* iconLabel = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    iconLabel->setPixmap(style()->standardIcon(PixmapOf(icon), nullptr, this).pixmap(iconSize));
    iconLabel->setAlignment(Qt::AlignTop);

    const bool longMessage = message.size() > LongMessageLength;
    message_ = new QLabel(longMessage ? QString() : message);
    message_->setObjectName("Message");
    message_->setTextFormat(Qt::PlainText);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area_ = new QScrollArea(this);
    area_->setFrameStyle(QFrame::NoFrame);
    area_->setWidgetResizable(true);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setWidget(message_);
    area_->viewport()->setAutoFillBackground(false);
    message_->setAutoFillBackground(false);

    detail_ = new QLabel(detail, this);
    detail_->setObjectName("Detail");
    detail_->setTextFormat(Qt::PlainText);
    detail_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    detail_->setVisible(!detail.isEmpty());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(iconLabel, 0, 0, 2, 1);
    if (longMessage) {
        area_->hide();
        text_ = new QPlainTextEdit(this);
        text_->setObjectName("MessageText");
        text_->setReadOnly(true);
        text_->setFrameStyle(QFrame::NoFrame);
        text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        text_->setBackgroundRole(QPalette::Window);
        // As in every text of the program, a character is drawn from the box's own font, or as
        // its missing glyph: a search of the system's fonts for each NUL of a note took seconds.
        QFont font = text_->font();
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
        text_->setFont(font);
        text_->viewport()->setAutoFillBackground(false);
        fill_ = new TPlainTextFill(text_);
        fill_->Start(message);
        layout->addWidget(text_, 0, 1);
    } else {
        layout->addWidget(area_, 0, 1);
    }
    layout->addWidget(detail_, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(0, 1);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
}

void TMessageDialog::showEvent(QShowEvent* event) {
    FitToScreen();
    QDialog::showEvent(event);
}

void TMessageDialog::FitToScreen() {
    const QScreen* shown = screen();
    const QRect available = shown != nullptr ? shown->availableGeometry() : QRect(0, 0, 800, 600);
    if (text_ != nullptr) {
        FitLongMessage(available);
        return;
    }
    // The message keeps its lines up to half the screen's width; a longer line wraps.
    const int natural = message_->fontMetrics().boundingRect(QRect(), 0, message_->text()).width();
    const int width = std::min(natural + 2, static_cast<int>(available.width() * MaxWidthShare));
    message_->setWordWrap(natural + 2 > width);
    const int textHeight = message_->heightForWidth(width) > 0 ? message_->heightForWidth(width)
                                                               : message_->sizeHint().height();
    const int scrollBar = area_->verticalScrollBar()->sizeHint().width();
    area_->setMinimumWidth(width + scrollBar);

    // Everything but the message keeps its size; the message takes what is left of the screen's
    // height after the window manager's title bar, and scrolls when that is not enough.
    area_->setFixedHeight(0);
    layout()->activate();
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int chrome = layout()->sizeHint().height();
    const int room = std::max(0, available.height() - titleBar - chrome);
    area_->setFixedHeight(std::min(textHeight, room));
    setMaximumHeight(available.height() - titleBar);
    // Not adjustSize(): it keeps a window within two thirds of the screen, which would cut the
    // box below the fixed height of its message and lay the OK button over the text.
    resize(sizeHint());
}

void TMessageDialog::FitLongMessage(const QRect& available) {
    // Half the screen's width and all of its height that the rest of the box leaves; the
    // editor scrolls through the text.
    text_->setMinimumWidth(static_cast<int>(available.width() * MaxWidthShare));
    text_->setFixedHeight(0);
    layout()->activate();
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int chrome = layout()->sizeHint().height();
    text_->setFixedHeight(std::max(0, available.height() - titleBar - chrome));
    setMaximumHeight(available.height() - titleBar);
    resize(sizeHint());
}
