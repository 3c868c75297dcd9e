#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;

/// The program's modal message box: an icon, a message, optionally a second, smaller line
/// beneath it (the file that a failure concerns), and one OK button. Unlike the toolkit's
/// standard box it never grows past the screen's available height: a longer message scrolls
/// inside it, and the caption and the OK button stay in view.
class TMessageDialog : public QDialog {
    Q_OBJECT

public:
    /// A box with `caption` as its window title. `icon` is QMessageBox::Information or
    /// QMessageBox::Critical; an empty `detail` shows no second line.
    TMessageDialog(QMessageBox::Icon icon, const QString& caption, const QString& message,
                   const QString& detail = QString(), QWidget* parent = nullptr);

    QLabel* MessageLabel() const { return message_; }
    QLabel* DetailLabel() const { return detail_; }
    QScrollArea* MessageArea() const { return area_; }
    QPushButton* OkButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitToScreen();

    QLabel* message_;
    QLabel* detail_;
    QScrollArea* area_;
    QPushButton* ok_;
};
