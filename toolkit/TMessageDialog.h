#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TPlainTextFill;
class QScrollArea;

/// The program's modal message box: an icon, a message, optionally a second, smaller line
/// beneath it (the file that a failure concerns), and one OK button. Unlike the toolkit's
/// standard box it never grows past the screen's available height: a longer message scrolls
/// inside it, and the caption and the OK button stay in view. A message longer than
/// `LongMessageLength` (a note's whole text can be a gigabyte) is shown in a read-only text
/// editor as wide as half the screen, filled a piece at a time, since a label lays out and
/// measures all of its text before it shows any.
class TMessageDialog : public QDialog {
    Q_OBJECT

public:
    /// A box with `caption` as its window title. `icon` is QMessageBox::Information or
    /// QMessageBox::Critical; an empty `detail` shows no second line.
    TMessageDialog(QMessageBox::Icon icon, const QString& caption, const QString& message,
                   const QString& detail = QString(), QWidget* parent = nullptr);

    /// The number of characters up to which the message is a label.
    static constexpr qsizetype LongMessageLength = 64 * 1024;

    QLabel* MessageLabel() const { return message_; }
    /// The editor that shows a long message, or nullptr.
    QPlainTextEdit* MessageText() const { return text_; }
    /// What fills `MessageText`, or nullptr.
    TPlainTextFill* MessageFill() const { return fill_; }
    QLabel* DetailLabel() const { return detail_; }
    QScrollArea* MessageArea() const { return area_; }
    QPushButton* OkButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitToScreen();
    void FitLongMessage(const QRect& available);

    QLabel* message_;
    QPlainTextEdit* text_ = nullptr;
    TPlainTextFill* fill_ = nullptr;
    QLabel* detail_;
    QScrollArea* area_;
    QPushButton* ok_;
};
