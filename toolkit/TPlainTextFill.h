#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QPlainTextEdit;

/// Puts a text of any length into a plain-text editor a piece at a time, each piece a run of
/// whole lines, with a turn of the event loop between two pieces: the first lines show at
/// once, and the window goes on answering while the editor takes in the rest. Setting the
/// editor's whole text at once holds the window for as long as the editor needs for all of it
/// (about 4 s for 100 MiB of lines).
///
/// A text with a run of more than `LongestWord` characters without a space wraps anywhere:
/// Qt's editor breaks an overlong word by looking along all of it again for every line, which
/// takes a minute for a word of a mebibyte. A line of the editor is laid out whole, so a text
/// of one line costs what the editor makes of it however it is put in.
///
/// The fill belongs to its editor and goes with it. Whoever sets the editor's text otherwise
/// stops the fill first.
class TPlainTextFill : public QObject {
    Q_OBJECT
public:
    /// The number of characters from which a piece runs on to the end of its line.
    static constexpr qsizetype PieceLength = 256 * 1024;
    /// The longest run without a space that still wraps at the spaces around it.
    static constexpr qsizetype LongestWord = 1024;

    explicit TPlainTextFill(QPlainTextEdit* editor);

    /// Replaces the editor's text by `text`, without undo steps and unmodified, as setting its
    /// plain text does: the first piece now, the others in later turns of the event loop.
    void Start(const QString& text);
    /// Puts in the rest of the text at once.
    void Finish();
    /// Leaves the editor with the pieces it holds.
    void Stop();
    /// Whether the editor holds the whole text of the last `Start`.
    bool Done() const { return next_ >= text_.size(); }

private:
    void PutNextPiece();
    qsizetype PieceEnd() const;

    QPlainTextEdit* editor_;
    QString text_;
    qsizetype next_ = 0;
    QTimer timer_;
};
