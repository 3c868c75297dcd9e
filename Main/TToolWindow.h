#pragma once

#include <QDockWidget>

/// A floating tool window that the user may dock at any edge of the main window, float again or
/// close. It starts hidden and floating, with the given client size for its content.
class TToolWindow : public QDockWidget {
    Q_OBJECT
public:
    TToolWindow(const char* name, const QString& caption, QSize clientSize, QWidget* parent);

    /// Puts `content` into the window so that it fills the client area.
    void SetContent(QWidget* content);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QSize clientSize_;
    bool sized_ = false;
};
