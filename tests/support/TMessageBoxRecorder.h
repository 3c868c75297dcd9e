#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "toolkit/TErrorBox.h"
#include "toolkit/TInformationBox.h"
#include "toolkit/TQuestionBox.h"

/// Stands in for the error box, the information box and the question box for its own lifetime
/// and records what they would have shown; questions get the answers given with `Answer`, then
/// the answer of Escape. The boxes that were in place before come back when it is destroyed.
class TMessageBoxRecorder {
public:
    struct TInformation {
        QString Caption;
        QString Message;
    };

    struct TQuestion {
        QString Message;
        QStringList Answers;
    };

    TMessageBoxRecorder();
    ~TMessageBoxRecorder();
    TMessageBoxRecorder(const TMessageBoxRecorder&) = delete;
    TMessageBoxRecorder& operator=(const TMessageBoxRecorder&) = delete;

    /// The messages of the error box, in the order shown.
    const std::vector<QString>& Errors() const { return errors_; }
    /// The line beneath each message of the error box (empty when there was none).
    const std::vector<QString>& ErrorDetails() const { return errorDetails_; }
    /// The information boxes, in the order shown.
    const std::vector<TInformation>& Informations() const { return informations_; }
    /// The questions, in the order asked.
    const std::vector<TQuestion>& Questions() const { return questions_; }
    /// The next question is answered with the button `answer`.
    void Answer(int answer) { answers_.push_back(answer); }

private:
    std::vector<QString> errors_;
    std::vector<QString> errorDetails_;
    std::vector<TInformation> informations_;
    std::vector<TQuestion> questions_;
    std::deque<int> answers_;
    TErrorBox::THook previousError_;
    TInformationBox::THook previousInformation_;
    TQuestionBox::THook previousQuestion_;
};
