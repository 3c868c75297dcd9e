#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>

class QPlainTextEdit;

/// Puts a text of any length into a plain-text editor a piece at a time, each piece a run of
/// whole lines, with a turn of the event loop between two pieces: the first lines show at
/// once, and the window goes on answering while the editor takes in the rest. Setting the
/// editor's whole text at once holds the window for as long as the editor needs for all of it
/// (about 4 s for 100 MiB of lines). A text of Windows-1251 bytes is decoded a piece at a time
/// too, so that nothing waits for all of it to be decoded.
///
/// Once a run of more than `LongestWord` characters without a space comes in, the text wraps
/// anywhere: Qt's editor breaks an overlong word by looking along all of it again for every
/// line, which takes a minute for a word of a mebibyte. A line of the editor is laid out whole,
/// so a text of one line costs what the editor makes of it however it is put in.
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
    /// The same for the Windows-1251 bytes `text` (see AnsiText.h), which the fill keeps.
    void StartAnsi(std::string text);
    /// Puts in the rest of the text at once.
    void Finish();
    /// Leaves the editor with the pieces it holds.
    void Stop();
    /// Whether the editor holds the whole text of the last `Start`.
    bool Done() const { return next_ >= Length(); }

    /// Called once the editor holds the whole text of a `Start`, at once for a text of one
    /// piece; not when the fill is stopped or started again before its end. Whoever lets the
    /// user edit the text waits for it: a change made before would be laid among the pieces.
    std::function<void()> OnDone;

private:
    void Begin();
    void PutNextPiece();
    qsizetype Length() const;
    qsizetype PieceEnd() const;
    /// The characters of the piece from `next_` to `end`, noting an overlong word among them.
    QString Piece(qsizetype end);
    void Clear();

    QPlainTextEdit* editor_;
    // The text is one of the two.
    QString text_;
    std::string bytes_;
    bool ansi_ = false;
    qsizetype next_ = 0;
    // The run of characters without a space at the end of what went in, and whether the
    // editor wraps anywhere already.
    qsizetype run_ = 0;
    bool anywhere_ = false;
    QTimer timer_;
};
