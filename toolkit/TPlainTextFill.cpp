/*
 * Feeds a held text into the editor through a chain of zero-interval timer shots. Start and
 * StartAnsi drop the previous fill, store the new text and go on to Begin, which sets the first
 * piece at once and arms the timer if more is left. PutNextPiece then appends one piece per shot
 * and arms the next. PieceEnd decides where a piece stops; Piece extracts it and looks for an
 * overlong word. The shared position next_ advances only after a piece is in the editor, and once
 * the text is cleared, 0 >= 0 keeps Done() true.
 */
#include "toolkit/TPlainTextFill.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <cstring>

#include "toolkit/AnsiText.h"

namespace {

// The characters at which the editor may break a line. Qt breaks at others too (after a
// hyphen); counting fewer only makes a text wrap anywhere sooner.
bool IsBreak(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

}  // namespace

TPlainTextFill::TPlainTextFill(QPlainTextEdit* editor) : QObject(editor), editor_(editor) {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &TPlainTextFill::PutNextPiece);
}

void TPlainTextFill::Start(const QString& text) {
    // Stopping comes first: Stop judges by the old text whether a fill was under way, and its
    // Clear would wipe a new text already stored.
    Stop();
    text_ = text;
    Begin();
}

void TPlainTextFill::StartAnsi(std::string text) {
    Stop();
    bytes_ = std::move(text);
    ansi_ = true;
    Begin();
}

void TPlainTextFill::Begin() {
    next_ = 0;
    run_ = 0;
    anywhere_ = false;
    const qsizetype end = PieceEnd();
    const QString first = Piece(end);
    editor_->setWordWrapMode(anywhere_ ? QTextOption::WrapAnywhere
                                       : QTextOption::WrapAtWordBoundaryOrAnywhere);
    editor_->setPlainText(first);
    next_ = end;
    if (Done()) {
        // Clearing before the call lets OnDone start another fill, whose text would otherwise be
        // wiped.
        Clear();
        if (OnDone) {
            OnDone();
        }
        return;
    }
    // The pieces that follow are no steps the user could undo.
    editor_->document()->setUndoRedoEnabled(false);
    timer_.start();
}

void TPlainTextFill::Finish() {
    while (!Done()) {
        PutNextPiece();
    }
}

void TPlainTextFill::Stop() {
    timer_.stop();
    if (!Done()) {
        editor_->document()->setUndoRedoEnabled(true);
    }
    Clear();
}

void TPlainTextFill::Clear() {
    text_.clear();
    bytes_.clear();
    bytes_.shrink_to_fit();
    ansi_ = false;
    next_ = 0;
}

void TPlainTextFill::PutNextPiece() {
    // Finish leaves the timer armed by the piece before the last, so a shot can arrive when
    // nothing is left.
    if (Done()) {
        return;
    }
    const qsizetype end = PieceEnd();
    const bool wasAnywhere = anywhere_;
    const QString piece = Piece(end);
    if (anywhere_ && !wasAnywhere) {
        editor_->setWordWrapMode(QTextOption::WrapAnywhere);
    }
    QTextCursor cursor(editor_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(piece);
    next_ = end;
    QTextDocument* document = editor_->document();
    document->setModified(false);
    if (Done()) {
        document->setUndoRedoEnabled(true);
        Clear();
        if (OnDone) {
            OnDone();
        }
        return;
    }
    timer_.start();
}

qsizetype TPlainTextFill::Length() const {
    return ansi_ ? static_cast<qsizetype>(bytes_.size()) : text_.size();
}

qsizetype TPlainTextFill::PieceEnd() const {
    // A piece ends after a line break, so that no line is put in and laid out twice, and a
    // CR LF is never parted.
    const qsizetype from = next_ + PieceLength;
    // From next_ 0 the search starts at 262144, and a line feed at 262200 ends the piece at
    // 262201. Without one, the whole rest is a single piece.
    if (from >= Length()) {
        return Length();
    }
    if (ansi_) {
        const void* found = std::memchr(bytes_.data() + from, '\n', bytes_.size() - from);
        return found == nullptr ? Length() : static_cast<const char*>(found) - bytes_.data() + 1;
    }
    const qsizetype lineEnd = text_.indexOf(QLatin1Char('\n'), from);
    return lineEnd < 0 ? text_.size() : lineEnd + 1;
}

QString TPlainTextFill::Piece(qsizetype end) {
    const QString piece =
        ansi_ ? AnsiToQString(std::string_view(bytes_).substr(
                    static_cast<std::size_t>(next_), static_cast<std::size_t>(end - next_)))
              : QStringView(text_).mid(next_, end - next_).toString();
    if (!anywhere_) {
        for (const QChar c : piece) {
            run_ = IsBreak(c.unicode()) ? 0 : run_ + 1;
            // The 1025th character in a row without a break trips this; later pieces are then not
            // scanned.
            if (run_ > LongestWord) {
                anywhere_ = true;
                break;
            }
        }
    }
    return piece;
}
