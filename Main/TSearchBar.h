#pragma once

#include <QFrame>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

/// The field of "Поиск в папке" in the working window: a strip at the foot of the left pane
/// with a line that says where the search looks and what it found, the field for the words and
/// a button that closes the strip. Enter in the field asks for the search (`OnSearch`); Escape,
/// or the button, closes the strip (`OnClose`).
class TSearchBar : public QFrame {
    Q_OBJECT
public:
    explicit TSearchBar(QWidget* parent = nullptr);

    /// Shows the strip for a search in the folder titled `folder`, the field focused with what
    /// was typed last selected, so that typing replaces it.
    void Open(const QString& folder);

    /// Writes `text` in the strip's line: what was found, or why nothing was searched.
    void Tell(const QString& text);

    /// The words typed.
    QString Typed() const;

    /// Called with the words typed when Enter is pressed in the field.
    std::function<void(const QString& typed)> OnSearch;
    /// Called when the strip was closed.
    std::function<void()> OnClose;

    QLabel* lbSearchPlace;
    QLineEdit* edSearch;
    QToolButton* btSearchClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
