#include "toolkit/TPlainTextFill.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace {

// Whether `text` holds a run of more than `longest` characters with no place to break a line.
bool HasOverlongWord(const QString& text, qsizetype longest) {
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > longest) {
            return true;
        }
    }
    return false;
}

}  // namespace

TPlainTextFill::TPlainTextFill(QPlainTextEdit* editor) : QObject(editor), editor_(editor) {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &TPlainTextFill::PutNextPiece);
}

void TPlainTextFill::Start(const QString& text) {
    Stop();
    text_ = text;
    next_ = 0;
    editor_->setWordWrapMode(HasOverlongWord(text_, LongestWord)
                                 ? QTextOption::WrapAnywhere
                                 : QTextOption::WrapAtWordBoundaryOrAnywhere);
    const qsizetype end = PieceEnd();
    editor_->setPlainText(text_.left(end));
    next_ = end;
    if (Done()) {
        text_.clear();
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
    text_.clear();
    next_ = 0;
}

void TPlainTextFill::PutNextPiece() {
    if (Done()) {
        return;
    }
    const qsizetype end = PieceEnd();
    QTextCursor cursor(editor_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringView(text_).mid(next_, end - next_).toString());
    next_ = end;
    QTextDocument* document = editor_->document();
    document->setModified(false);
    if (Done()) {
        document->setUndoRedoEnabled(true);
        text_.clear();
        next_ = 0;
        return;
    }
    timer_.start();
}

qsizetype TPlainTextFill::PieceEnd() const {
    // A piece ends after a line break, so that no line is put in and laid out twice.
    const qsizetype from = next_ + PieceLength;
    if (from >= text_.size()) {
        return text_.size();
    }
    const qsizetype lineEnd = text_.indexOf(QLatin1Char('\n'), from);
    return lineEnd < 0 ? text_.size() : lineEnd + 1;
}
